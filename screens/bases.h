// The databases screen: the record at the cursor in its eight panes, the
// header line above them and the decoration around them.
#pragma once

#include "platform/win16.h"

// The name of the whole catalogue as a selection.
extern const char szTodosTemas[];

// A theme's stored header without its first and last character (its
// brackets), into a buffer of 30 bytes; a header of two characters or fewer
// gives an empty name.
void NomeTema(LPCSTR lpTema, LPSTR lpNome);

// Fills the panes and redraws the header line for the cursor. The panes must
// exist: the databases screen is shown.
void Act_Bd(HWND hWnd);

// The screen's part of the paint handler: title, lines, frames, labels and
// the header line.
void PintaBd(HDC hdc);
