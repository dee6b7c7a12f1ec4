// Where the screens put the catalogue's texts that can overflow their place:
// the panes of the databases screen, the header line of that screen and the
// columns of the links table.
#pragma once

#include "app/quilvar.h"

typedef struct tagPAINEL {
    int id;
    int x, y, largura, altura;
} Painel;

// The eight panes of the databases screen. They do not scroll: the lines of
// a text beyond a pane's height are never seen.
#define NUM_PAINEIS_BD 8
extern const Painel PaineisBd[NUM_PAINEIS_BD];

// Header line of the databases screen: the name from X_NOME_BD, the
// selection drawn over it from X_SELECCAO_BD.
#define X_NOME_BD 150
#define X_SELECCAO_BD 400

// Links table: the left edge of each column's cells, and the scroll bar that
// ends the last.
#define X_LIGA_PAIS 45
#define X_LIGA_NOME 265
#define X_LIGA_NUM 480
#define X_LIGA_COD 540
#define X_LIGA_FIM 580
