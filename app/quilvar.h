// Shared state of the program: the screen shown, the fonts and the instance,
// and the functions the screens call on each other.
#pragma once

#include "platform/win16.h"
#include "resources/identificadores.h"

extern HINSTANCE hInst;
extern HFONT hFont;
extern HFONT hFontB;
extern WORD Ecran;
extern const char szAppName[];
// Set when the user answered Yes to the exit question: any other end of the
// program (a catalogue or welcome text that could not be read) is a failure.
extern BOOL SaidaPedida;

// Creates hFont (MS Sans Serif, 12 pixels) and hFontB (the same, bold).
void CriaFontes(void);

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Screen switching.
void ActualizaCtl(HWND hWnd, WORD NewCtl, WORD OldCtl);
void ComandoNavegacao(HWND hWnd, WPARAM id);

// Keyboard navigation: the release of a key, seen for every window.
void TeclaLargada(HWND hWnd, WPARAM tecla);

// The paint handler.
void PintaJanela(HWND hWnd);
