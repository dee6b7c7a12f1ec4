/*
 * Paints the top band, then the content frame with its white lines before its grey outline, and
 * restores the context's pen and brush before deleting the grey pen.
 */
#include "drawing/moldura.h"

#include "drawing/paleta.h"

void PintaMoldura(HWND hWnd, HDC hdc)
{
    RECT rc;
    HPEN hPenAnt;
    HBRUSH hBrushAnt;
    HPEN hPenCinza;

    GetClientRect(hWnd, &rc);
    MoveTo(hdc, rc.left, 43);
    LineTo(hdc, rc.right, 43);

    hPenAnt = (HPEN)SelectObject(hdc, GetStockObject(NULL_PEN));
    hBrushAnt = (HBRUSH)SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    // With the null pen the fill stops one pixel short at the right and bottom: right + 1 reaches
    // the edge, and 44 leaves the line at row 43 uncovered.
    Rectangle(hdc, rc.left, rc.top, rc.right + 1, 44);

    SelectObject(hdc, GetStockObject(WHITE_PEN));
    MoveTo(hdc, 10, 433);
    LineTo(hdc, 10, 70);
    LineTo(hdc, 629, 70);
    MoveTo(hdc, 628, 72);
    LineTo(hdc, 628, 432);
    LineTo(hdc, 12, 432);

    hPenCinza = CreatePen(PS_SOLID, 1, CINZENTO);
    SelectObject(hdc, hPenCinza);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 11, 71, 630, 434);

    SelectObject(hdc, hPenAnt);
    SelectObject(hdc, hBrushAnt);
    DeleteObject(hPenCinza);
}
