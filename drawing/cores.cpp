/*
 * Gives edit controls and list boxes the same light grey as text background and as brush.
 */
#include "drawing/cores.h"

#include "drawing/paleta.h"

BOOL ControloCinzento(UINT tipo)
{
    return tipo == CTLCOLOR_EDIT || tipo == CTLCOLOR_LISTBOX;
}

LRESULT CorControlo(HDC hdc)
{
    SetBkColor(hdc, CINZENTO_CLARO);
    return (LRESULT)GetStockObject(LTGRAY_BRUSH);
}
