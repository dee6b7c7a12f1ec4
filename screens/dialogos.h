// The two dialogs of the databases screen: the list of the databases of the
// selection (LST_BD) and the list of the themes (LST_TEMAS). Each stores the
// index picked, in Bd_Pos or Tema_Act, and ends with 1; without a pick it
// ends with 0.
#pragma once

#include "platform/win16.h"

BOOL BDPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TEMASPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
