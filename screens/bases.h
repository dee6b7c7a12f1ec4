// The databases screen: the record at the cursor in its eight panes, the
// header line above them and the decoration around them.
#pragma once

#include "catalogue/catalogue.h"
#include "platform/win16.h"

// A field of the record on the screen (resources/campos_bd.h): the pane that
// shows it, its place and size, and the label above it; the name, shown in
// the header line, has no pane (id 0).
typedef struct tagPAINEL {
    HGLOBAL BD::*campo;
    int id;
    int x, y, largura, altura;
    LPCSTR rotulo;
    int xRotulo, yRotulo;
} Painel;

// The fields in the table's order. The panes do not scroll: the lines of a
// text beyond a pane's height are never seen.
extern const Painel PaineisBd[NUM_CAMPOS_BD];

// The header line, on the band that is cleared before it is drawn: the lead
// mark, the database's name from X_NOME_BD, the selection from
// X_SELECCAO_BD and the counter ending at X_CONTADOR_BD. Each text is cut
// where the next begins, the counter at the band's end.
#define X_NOME_BD 150
#define X_SELECCAO_BD 400
#define X_CONTADOR_BD 625
extern const RECT rcCabecalhoBd;

// The counter of position pos of a selection whose last position is last,
// as 3\43 for the third of 43; 0\0 for an empty selection (last -1). Into a
// buffer of 32 bytes.
void ContadorBd(LONG pos, LONG last, LPSTR lpContador);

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
