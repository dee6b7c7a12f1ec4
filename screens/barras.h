// The scroll bars beside the text panes and the links table: what the main
// window does with their WM_VSCROLL.
#pragma once

#include "platform/win16.h"

// Scrolls what the sending bar drives on the screen shown, keeping the bar's
// position equal to what is shown: wParam the scroll code, the low word of
// lParam the thumb position, the high word the sending bar.
void ScrollBarra(HWND hWnd, WPARAM wParam, LPARAM lParam);

// The wheel turned over a pane or the links table (lParam the mouse's client
// point) is turned on the scroll bar that drives it.
void RodaRato(HWND hWnd, WPARAM wParam, LPARAM lParam);

// Sets a pane's scroll bar to cover its wrapped lines, back at the first one.
void AjustaBarraScroll(HWND hWnd, int idPainel, int idBarra);
