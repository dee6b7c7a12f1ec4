// The owner-drawn bitmap buttons: the choice of face and its drawing.
#pragma once

#include "platform/win16.h"

// The face a button shows for a draw notification, written into nome (at least
// 8 bytes); FALSE when the notification draws nothing.
BOOL EscolheFace(int id, UINT itemAction, UINT itemState, LPSTR nome);

// Copies the whole bitmap to the origin of hdc, then deletes it.
void PaintButton(HDC hdc, HBITMAP hBmp);

// The button part of the owner-draw notification.
void DesenhaBotao(int id, const DRAWITEMSTRUCT* lpdis);
