/*
 * Draws etched lines and boxes with the stock white pen and a grey pen made on each call. The
 * previous objects go back into the context before the grey pen is deleted, since a selected pen
 * must not be deleted.
 */
#include "drawing/gravado.h"

#include "drawing/paleta.h"

void Separador(HDC hdc, int x1, int y1, int x2, int y2)
{
    HPEN hPenCinza = CreatePen(PS_SOLID, 1, CINZENTO);
    HPEN hPenAnt = (HPEN)SelectObject(hdc, GetStockObject(WHITE_PEN));
    // The grey line moves one row down when y1 == y2, otherwise one column right.
    int dx = y1 == y2 ? 0 : 1;
    int dy = y1 == y2 ? 1 : 0;

    MoveTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
    SelectObject(hdc, hPenCinza);
    MoveTo(hdc, x1 + dx, y1 + dy);
    LineTo(hdc, x2 + dx, y2 + dy);
    SelectObject(hdc, hPenAnt);
    DeleteObject(hPenCinza);
}

void CaixaGravada(HDC hdc, const RECT* rc)
{
    HPEN hPenCinza = CreatePen(PS_SOLID, 1, CINZENTO);
    HPEN hPenAnt = (HPEN)SelectObject(hdc, GetStockObject(WHITE_PEN));
    // Without the null brush, Rectangle would fill the inside and cover the white line at bottom -
    // 2.
    HBRUSH hBrushAnt = (HBRUSH)SelectObject(hdc, GetStockObject(NULL_BRUSH));

    MoveTo(hdc, rc->left, rc->top - 1);
    LineTo(hdc, rc->right, rc->top - 1);
    MoveTo(hdc, rc->left, rc->bottom - 2);
    LineTo(hdc, rc->right, rc->bottom - 2);
    SelectObject(hdc, hPenCinza);
    Rectangle(hdc, rc->left, rc->top, rc->right, rc->bottom);
    SelectObject(hdc, hBrushAnt);
    SelectObject(hdc, hPenAnt);
    DeleteObject(hPenCinza);
}
