// The main window procedure: creation, close request, destruction and the
// dispatch of every other message to the part of the program that owns it.
#include "app/quilvar.h"
#include "catalogue/catalogue.h"
#include "drawing/botoes.h"
#include "drawing/cores.h"
#include "screens/barras.h"
#include "screens/comandos_bd.h"
#include "screens/cursor.h"
#include "screens/servicos.h"

struct BotaoBarra {
    int id;
    int x;
    int largura;
};

// The navigation bar, in creation order.
static const BotaoBarra Barra[] = {
    {ID_PRINCIPAL, 14, 77}, {ID_SERVICOS, 98, 66}, {ID_LIGACOES, 171, 97},
    {ID_BASES, 275, 71},    {ID_AJUDA, 467, 84},   {ID_SAIR, 561, 69},
};

// Answers WM_CREATE. The -1 makes CreateWindow destroy the window and return NULL, and the program
// then ends with 1, as SaidaPedida is still FALSE.
static LRESULT CriaJanela(HWND hWnd)
{
    if (!LoadCatalogue())
        return -1;

    Bd_Pos = 0;
    Tema_Act = 0;
    Bd_Last = numbd;

    for (const BotaoBarra& b : Barra)
        CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, b.x, 4, b.largura, 36, hWnd,
                     (HMENU)b.id, hInst, NULL);

    Ecran = ECRAN_PRINCIPAL;
    CriaFontes();
    ActualizaCtl(hWnd, ECRAN_PRINCIPAL, 0);
    return 0;
}

// WM_CLOSE stops here and does not reach DefWindowProc, which would destroy the window itself, so
// an answer of No leaves the program running.
static void PedeSaida(HWND hWnd)
{
    if (MessageBox(hWnd, "Deseja sair da aplica\xE7\xE3o?", "Quilvar", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SaidaPedida = TRUE;
        DestroyWindow(hWnd);
    }
}

// Leaves the screen first, while the fonts and the catalogue still exist. The fonts are tested
// because a failed load gets here before CriaFontes has run.
static void DestroiJanela(HWND hWnd)
{
    ActualizaCtl(hWnd, 0, Ecran);
    if (hFont)
        DeleteObject(hFont);
    if (hFontB)
        DeleteObject(hFontB);
    hFont = 0;
    hFontB = 0;
    ReleaseCatalogue();
    PostQuitMessage(0);
}

LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CriaJanela(hWnd);

    case WM_CLOSE:
        PedeSaida(hWnd);
        return 0;

    case WM_DESTROY:
        DestroiJanela(hWnd);
        return 0;

    case WM_COMMAND:
        // The control's id is the whole of wParam, the notification code the high word of lParam.
        // The range test relies on the numeric order of the ids from ID_TOP to ID_TEM.
        if (BotaoDeNavegacao(wParam))
            ComandoNavegacao(hWnd, wParam);
        else if (wParam >= ID_TOP && wParam <= ID_TEM)
            ComandoBd(hWnd, wParam);
        else if (wParam == ID_SERV_LISTA)
            MudaServico(hWnd, HIWORD(lParam));
        return 0;

    case WM_KEYUP:
        TeclaLargada(hWnd, wParam);
        break;

    case WM_PAINT:
        // BeginPaint and EndPaint have validated the window before DefWindowProc sees the message,
        // so it finds nothing left to paint.
        PintaJanela(hWnd);
        break;

    case WM_VSCROLL:
        ScrollBarra(hWnd, wParam, lParam);
        break;

    case WM_MOUSEWHEEL:
        RodaRato(hWnd, wParam, lParam);
        break;

    case WM_MEASUREITEM:
        return MedeItem((LPMEASUREITEMSTRUCT)lParam);

    case WM_DRAWITEM:
        if (wParam == ID_SERV_LISTA)
            DesenhaServico((LPDRAWITEMSTRUCT)lParam);
        else
            DesenhaBotao(wParam, (LPDRAWITEMSTRUCT)lParam);
        break;

    case WM_CTLCOLOR:
        // The high word of lParam is the kind of control; the brush returned paints its
        // background.
        if (ControloCinzento(HIWORD(lParam)))
            return CorControlo((HDC)wParam);
        break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}
