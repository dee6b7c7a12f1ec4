// The paint handler of the main window: the common frame, then the decoration
// of the screen shown.
#include "app/quilvar.h"
#include "drawing/moldura.h"

void PintaJanela(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);

    PintaMoldura(hWnd, hdc);
    PintaEcran(hWnd, hdc);
    EndPaint(hWnd, &ps);
}
