// Copying a picture of the resources onto a device context.
#pragma once

#include "platform/win16.h"

// Loads the bitmap by name, copies it unchanged at its own size with its
// top-left corner at (x, y) through the memory context, and deletes it.
void CopiaImagem(HDC hdc, HDC hdcmem, LPCSTR nome, int x, int y);

// Copies hBmp unchanged at its own size to (x, y) through the memory context
// and deletes it; a bitmap that could not be loaded (0) draws nothing.
void CopiaBitmap(HDC hdc, HDC hdcmem, HBITMAP hBmp, int x, int y);
