// The paint handler of the main window: the common frame, then the decoration
// of the screen shown.
#include "app/quilvar.h"
#include "drawing/moldura.h"
#include "screens/ajuda.h"
#include "screens/bases.h"
#include "screens/ligacoes.h"
#include "screens/principal.h"
#include "screens/servicos.h"

void PintaJanela(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);

    PintaMoldura(hWnd, hdc);
    switch (Ecran) {
    case ECRAN_PRINCIPAL:
        PintaPrincipal(hdc);
        break;
    case ECRAN_BD:
        PintaBd(hdc);
        break;
    case ECRAN_LIGACOES:
        PintaLigacoes(hWnd, hdc);
        break;
    case ECRAN_SERVICOS:
        PintaServicos(hWnd, hdc);
        break;
    case ECRAN_AJUDA:
        PintaAjuda(hdc);
        break;
    }
    EndPaint(hWnd, &ps);
}
