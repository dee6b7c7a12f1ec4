// Scrolling by the scroll bars: the welcome pane by ID_SCR_INICIO, the
// service panes by ID_SCR_CONT and ID_SCR_TEXTO, the links table by
// ID_SCR_LIGA. The bars never move themselves; the position set here is the
// one shown.
#include "screens/barras.h"

#include "comum/estado.h"
#include "screens/ligacoes.h"

// A page of the table: one row less than it shows, so the last row of a page
// stays in sight as the first of the next.
#define PAGINA_TABELA (LINHAS_TABELA - 1)

static int Limita(int pos, int min, int max)
{
    return pos < min ? min : pos > max ? max : pos;
}

// The new position of the line, top, bottom and thumb codes; pos itself when
// the code does nothing there.
static int NovaPosicao(WPARAM codigo, int pos, int min, int max, int polegar)
{
    switch (codigo) {
    case SB_TOP:
        return min;
    case SB_BOTTOM:
        return max;
    case SB_LINEUP:
        return pos > min ? pos - 1 : pos;
    case SB_LINEDOWN:
        return pos < max ? pos + 1 : pos;
    case SB_THUMBTRACK:
        return Limita(polegar, min, max);
    default:
        return pos;
    }
}

// A text pane: for lines, ends and the thumb the bar moves first and the pane
// follows; for pages the pane moves by its own page and the bar follows its
// first visible line.
static void ScrollPainel(HWND hWnd, int idBarra, int idPainel, WPARAM codigo, int polegar)
{
    HWND hBarra = GetDlgItem(hWnd, idBarra);
    HWND hPainel = GetDlgItem(hWnd, idPainel);
    int pos = GetScrollPos(hBarra, SB_CTL);
    int min, max, novo;

    if (codigo == SB_PAGEUP || codigo == SB_PAGEDOWN) {
        SendMessage(hPainel, WM_VSCROLL, codigo, 0);
        SetScrollPos(hBarra, SB_CTL, (int)SendMessage(hPainel, EM_GETFIRSTVISIBLELINE, 0, 0), TRUE);
        return;
    }
    GetScrollRange(hBarra, SB_CTL, &min, &max);
    novo = NovaPosicao(codigo, pos, min, max, polegar);
    if (novo == pos)
        return;
    SetScrollPos(hBarra, SB_CTL, novo, TRUE);
    SendMessage(hPainel, EM_LINESCROLL, 0, (LPARAM)(LONG)(novo - pos));
}

// The links table: the bar is set, the rows still in sight are moved by
// whole rows and only the band they uncover is painted, at once.
static void ScrollTabela(HWND hWnd, WPARAM codigo, int polegar)
{
    HWND hBarra = GetDlgItem(hWnd, ID_SCR_LIGA);
    int pos = GetScrollPos(hBarra, SB_CTL);
    int min, max, novo, salto;

    GetScrollRange(hBarra, SB_CTL, &min, &max);
    switch (codigo) {
    case SB_PAGEUP:
        salto = pos - min >= PAGINA_TABELA ? PAGINA_TABELA : pos - min;
        novo = pos - salto;
        break;
    case SB_PAGEDOWN:
        salto = pos + PAGINA_TABELA <= max ? PAGINA_TABELA : max - pos;
        novo = pos + salto;
        break;
    default:
        novo = NovaPosicao(codigo, pos, min, max, polegar);
        break;
    }
    if (novo == pos)
        return;
    SetScrollPos(hBarra, SB_CTL, novo, TRUE);
    ScrollWindow(hWnd, 0, ALTURA_LINHA * (pos - novo), &rcTabela, &rcTabela);
    UpdateWindow(hWnd);
}

// What each bar drives: its pane, or with no pane the links table, and the
// area where the wheel turns it: the pane, or the table's frame. A zone is
// there while its bar is.
struct Zona {
    int idBarra;
    int idPainel;
};

static const Zona Zonas[] = {
    {ID_SCR_INICIO, ID_INICIO},
    {ID_SCR_LIGA, 0},
    {ID_SCR_CONT, ID_SERV_CONT},
    {ID_SCR_TEXTO, ID_SERV_TEXTO},
};

// The zone's area in the main window's client coordinates.
static RECT AreaZona(HWND hWnd, const Zona& z)
{
    RECT r;
    POINT cima, baixo;

    if (!z.idPainel)
        return rcMolduraTabela;
    GetWindowRect(GetDlgItem(hWnd, z.idPainel), &r);
    cima = POINT{r.left, r.top};
    baixo = POINT{r.right, r.bottom};
    ScreenToClient(hWnd, &cima);
    ScreenToClient(hWnd, &baixo);
    return RECT{cima.x, cima.y, baixo.x, baixo.y};
}

void RodaRato(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};

    for (const Zona& z : Zonas) {
        HWND hBarra = GetDlgItem(hWnd, z.idBarra);
        RECT area;
        if (!hBarra)
            continue;
        area = AreaZona(hWnd, z);
        if (PtInRect(&area, pt))
            SendMessage(hBarra, WM_MOUSEWHEEL, wParam, lParam);
    }
}

// Where the thumb of the bar is dragged to, in full: the message's own word
// holds only its low 16 bits.
static int Polegar(HWND hBarra)
{
    SCROLLINFO si;

    si.cbSize = sizeof(si);
    si.fMask = SIF_TRACKPOS;
    if (!GetScrollInfo(hBarra, SB_CTL, &si))
        return 0;
    return si.nTrackPos;
}

void ScrollBarra(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    HWND hBarra = (HWND)HIWORD(lParam);

    for (const Zona& z : Zonas) {
        if (!hBarra || GetDlgItem(hWnd, z.idBarra) != hBarra)
            continue;
        if (z.idPainel)
            ScrollPainel(hWnd, z.idBarra, z.idPainel, wParam, Polegar(hBarra));
        else
            ScrollTabela(hWnd, wParam, Polegar(hBarra));
        return;
    }
}

// Sets a pane's scroll bar to cover its wrapped lines, back at the first one.
void AjustaBarraScroll(HWND hWnd, int idPainel, int idBarra)
{
    int linhas = (int)SendMessage(GetDlgItem(hWnd, idPainel), EM_GETLINECOUNT, 0, 0);
    HWND hBarra = GetDlgItem(hWnd, idBarra);

    SetScrollRange(hBarra, SB_CTL, 0, linhas - 1, TRUE);
    SetScrollPos(hBarra, SB_CTL, 0, TRUE);
}
