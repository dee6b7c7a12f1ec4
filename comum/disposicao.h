// Where the databases screen puts the catalogue's texts that can overflow
// their place: its panes and its header line.
#pragma once

#include "comum/estado.h"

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
