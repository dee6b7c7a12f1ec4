#include "drawing/cores.h"

#include "drawing/paleta.h"
#include "resources/identificadores.h"

BOOL ControloCinzento(int id)
{
    return id == ID_BD_OBS || id == ID_BD_DESC || (id >= ID_BD_RESP && id <= ID_SERV_TEXTO) ||
           id == ID_INICIO;
}

LRESULT CorControlo(HDC hdc)
{
    SetBkColor(hdc, CINZENTO_CLARO);
    return (LRESULT)GetStockObject(LTGRAY_BRUSH);
}
