// The main screen: the welcome text, the logo and the contacts.
#pragma once

#include "platform/win16.h"

// The most of Inicio.txt the pane is given: the text and its five
// terminating zeros fit one 64 KB block.
#define TAMANHO_MAXIMO_INICIO 65531L

// Reads Inicio.txt into the welcome pane. On failure shows why, destroys the
// main window and returns FALSE.
BOOL LeInicio(HWND hWnd);

void PintaPrincipal(HDC hdc);
