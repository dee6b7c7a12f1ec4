// The etched look of the screens' separators and boxes: a white line beside
// a grey one, as if cut into the light-grey background.
#pragma once

#include "platform/win16.h"

// A white line from (x1, y1) up to (x2, y2), which it does not reach, with a
// grey one beside it: one row below a horizontal line, one column to the
// right of a vertical one.
void Separador(HDC hdc, int x1, int y1, int x2, int y2);

// A box: the grey outline of the rectangle, a white line along the row above
// it and another along its last row but one, inside the outline.
void CaixaGravada(HDC hdc, const RECT* rc);
