// Copying a picture of the resources onto a device context.
#pragma once

#include "platform/win16.h"

// Loads the bitmap by name, copies it unchanged at its own size with its
// top-left corner at (x, y) through the memory context, and deletes it.
void CopiaImagem(HDC hdc, HDC hdcmem, LPCSTR nome, int x, int y);

// Copies the whole bitmap to the origin of hdc, then deletes it.
void PaintButton(HDC hdc, HBITMAP hBmp);
