// The scroll bars beside the text panes and the links table: what the main
// window does with their WM_VSCROLL.
#pragma once

#include "platform/win16.h"

// Scrolls what the sending bar drives, keeping the bar's position equal to
// what is shown: wParam the scroll code, the high word of lParam the sending
// bar, whose tracking position gives the thumb's place in full.
void ScrollBarra(HWND hWnd, WPARAM wParam, LPARAM lParam);

// The wheel turned over a pane or the links table (lParam the mouse's client
// point) is turned on the scroll bar that drives it.
void RodaRato(HWND hWnd, WPARAM wParam, LPARAM lParam);

// Sets a pane's scroll bar to cover its wrapped lines, back at the first one.
void AjustaBarraScroll(HWND hWnd, int idPainel, int idBarra);
