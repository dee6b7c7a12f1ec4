// The main screen: the welcome text, the logo and the contacts.
#pragma once

#include "platform/win16.h"

// Reads Inicio.txt into the welcome pane. On failure shows why, destroys the
// main window and returns FALSE.
BOOL LeInicio(HWND hWnd);

void PintaPrincipal(HDC hdc);
