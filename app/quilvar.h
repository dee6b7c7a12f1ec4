// The program's entry, its window procedure and the parts of it that the
// entry points and the tests call: screen switching, keyboard navigation and
// the paint handler. The state the screens share is in comum/estado.h.
#pragma once

#include <string>

#include "comum/estado.h"

// Set when the user answered Yes to the exit question: any other end of the
// program (a catalogue or welcome text that could not be read) is a failure.
extern BOOL SaidaPedida;

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Screen switching: a command of the navigation bar (a screen's button or
// the exit button), found in the table of screens.
void ActualizaCtl(HWND hWnd, WORD NewCtl, WORD OldCtl);
BOOL BotaoDeNavegacao(WPARAM id);
void ComandoNavegacao(HWND hWnd, WPARAM id);

// The part of the screen shown that the paint handler draws after the
// common frame, from the table of screens.
void PintaEcran(HWND hWnd, HDC hdc);

// The place shown, for an address to name it: the screen's name and, on the
// databases screen, the database's name and the theme's (none for all
// themes), '\n' between them, in Windows-1252. VaiParaLugar goes to a place
// of that form; one that names no screen is ignored.
std::string LugarActual(void);
void VaiParaLugar(HWND hWnd, const std::string& lugar);

// Keyboard navigation: the release of a key, seen for every window.
void TeclaLargada(HWND hWnd, WPARAM tecla);

// The paint handler.
void PintaJanela(HWND hWnd);
