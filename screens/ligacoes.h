// The international links screen: a painted table of ten rows of the LIGA
// records, from the record that scroll bar ID_SCR_LIGA puts in the top row, above the
// picture of the tariff zones' prices.
#pragma once

#include "platform/win16.h"

// Rows shown at once and the height of one row in pixels.
#define LINHAS_TABELA 10
#define ALTURA_LINHA 20

// The rows and the dotted rules of the table and nothing else: the area that
// moves when the table scrolls.
extern const RECT rcTabela;

// The table's etched frame, its white top line included: where the wheel
// turns the table.
extern const RECT rcMolduraTabela;

// The table's columns, left to right: country, network name, DNIC, zone.
// The cells of a row are drawn in that order, each over the end of the one
// before it; the last ends at the table's right edge.
typedef struct tagCOLUNA {
    int xCabeca;
    LPCSTR cabeca;
    int xCelula;
} Coluna;

#define NUM_COLUNAS 4
extern const Coluna Colunas[NUM_COLUNAS];

// Scroll bar ID_SCR_LIGA on entry: the first record in the top row, the range up to
// the position that puts the last record in the bottom row.
void IniciaBarraLigacoes(HWND hBarra);

void PintaLigacoes(HWND hWnd, HDC hdc);
