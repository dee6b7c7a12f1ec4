// The services screen: filling the list, the change of selection with its
// panes and header line, and the screen's boxes and labels.
#include "screens/servicos.h"

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "drawing/gravado.h"
#include "drawing/imagem.h"
#include "drawing/paleta.h"
#include "screens/barras.h"

struct Etiqueta {
    int x, y;
    LPCSTR texto;
};

const RECT rcCabecalhoServicos = {139, 53, 628, 68};

#define X_MARCA_SUBTITULO 142
#define Y_SUBTITULO 53

// The boxes round the list, the contact and the description.
static const RECT Caixas[] = {{25, 99, 304, 201}, {25, 237, 304, 422}, {317, 99, 615, 422}};

static const Etiqueta Etiquetas[] = {
    {31, 84, "Servi\xE7o"},
    {31, 221, "Contacto"},
    {324, 84, "Descri\xE7\xE3o"},
};

BOOL MedeItem(LPMEASUREITEMSTRUCT lpmis)
{
    if (lpmis->CtlType != ODT_LISTBOX)
        return FALSE;
    lpmis->itemHeight = ALTURA_ITEM;
    return TRUE;
}

int TextoDoServico(LONG i, LPSTR lpTexto)
{
    LPSERV lpServ = (LPSERV)GlobalLock(hGblServ);
    LPSTR lpN1;
    int nivel = 0;

    lpTexto[0] = '\0';
    if (!lpServ)
        return 0;
    if (i >= 0 && i <= numserv) {
        nivel = lpServ[i].Nivel;
        lpN1 = lpServ[i].hGblN1 ? (LPSTR)GlobalLock(lpServ[i].hGblN1) : NULL;
        if (lpN1) {
            lstrcpyn(lpTexto, lpN1, TEXTO_ITEM);
            GlobalUnlock(lpServ[i].hGblN1);
        }
    }
    GlobalUnlock(hGblServ);
    return nivel;
}

void EncheServicos(HWND hLista)
{
    char szTitulo[TEXTO_ITEM];

    for (LONG i = 0; i <= numserv; i++) {
        TextoDoServico(i, szTitulo);
        SendMessage(hLista, LB_ADDSTRING, 0, (LPARAM)szTitulo);
    }
    SendMessage(hLista, LB_SETCURSEL, 0, 0);
}

// A text block into a pane; a service without that text empties it.
static void PoeTexto(HWND hWnd, int id, HGLOBAL hGblTexto)
{
    LPSTR lpTexto = hGblTexto ? (LPSTR)GlobalLock(hGblTexto) : NULL;

    SetWindowText(GetDlgItem(hWnd, id), lpTexto ? lpTexto : "");
    if (lpTexto)
        GlobalUnlock(hGblTexto);
}

// A text drawn at x on the header row, cut at column limite.
static void EscreveRecortado(HDC hdc, int x, int limite, LPCSTR lpTexto)
{
    RECT rc = {x, rcCabecalhoServicos.top, limite, rcCabecalhoServicos.bottom};

    ExtTextOut(hdc, x, Y_SUBTITULO, ETO_CLIPPED, &rc, lpTexto, (UINT)lstrlen(lpTexto), NULL);
}

// The lead mark and the sub-title, when the service has one, in the colours
// and the font of the caller.
static void EscreveSubtitulo(HDC hdc, HGLOBAL hGblN2)
{
    LPSTR lpN2;

    if (!hGblN2)
        return;
    lpN2 = (LPSTR)GlobalLock(hGblN2);
    if (lpN2 && lpN2[0]) {
        EscreveRecortado(hdc, X_MARCA_SUBTITULO, X_SUBTITULO, "-");
        EscreveRecortado(hdc, X_SUBTITULO, rcCabecalhoServicos.right, lpN2);
    }
    GlobalUnlock(hGblN2);
}

static LONG Seleccao(HWND hWnd)
{
    return (LONG)SendMessage(GetDlgItem(hWnd, ID_SERV_LISTA), LB_GETCURSEL, 0, 0);
}

// Outside painting: the header strip cleared, then the sub-title drawn
// again. The strip starts at the text's own top, so that the accents of a
// previous sub-title's capitals, which reach into the rows above the letters,
// do not stay behind.
static void RedesenhaCabecalho(HWND hWnd, HGLOBAL hGblN2)
{
    HDC hdc = GetDC(hWnd);
    HFONT hFontAnt;

    FillRect(hdc, &rcCabecalhoServicos, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    SetBkColor(hdc, CINZENTO_CLARO);
    SetTextColor(hdc, AZUL);
    hFontAnt = (HFONT)SelectObject(hdc, hFont);
    EscreveSubtitulo(hdc, hGblN2);
    SetTextColor(hdc, PRETO);
    SetBkColor(hdc, BRANCO);
    SelectObject(hdc, hFontAnt);
    ReleaseDC(hWnd, hdc);
}

void MudaServico(HWND hWnd, WORD codigo)
{
    LONG sel;
    LPSERV lpServ;

    if (codigo != LBN_SELCHANGE)
        return;
    sel = Seleccao(hWnd);
    if (sel == LB_ERR)
        return;
    lpServ = (LPSERV)GlobalLock(hGblServ);
    if (!lpServ)
        return;
    PoeTexto(hWnd, ID_SERV_CONT, lpServ[sel].hGblCont);
    PoeTexto(hWnd, ID_SERV_TEXTO, lpServ[sel].hGblTexto);
    RedesenhaCabecalho(hWnd, lpServ[sel].hGblN2);
    GlobalUnlock(hGblServ);

    AjustaBarraScroll(hWnd, ID_SERV_CONT, ID_SCR_CONT);
    AjustaBarraScroll(hWnd, ID_SERV_TEXTO, ID_SCR_TEXTO);
}

void PintaServicos(HWND hWnd, HDC hdc)
{
    HDC hdcmem;
    HFONT hFontAnt;
    LPSERV lpServ;
    LONG sel;

    hdcmem = CreateCompatibleDC(hdc);
    CopiaImagem(hdc, hdcmem, "SER_STR", 16, 53);
    DeleteDC(hdcmem);

    for (const RECT& r : Caixas)
        CaixaGravada(hdc, &r);

    hFontAnt = (HFONT)SelectObject(hdc, hFontB);
    SetBkColor(hdc, CINZENTO_CLARO);
    for (const Etiqueta& e : Etiquetas)
        TextOut(hdc, e.x, e.y, e.texto, lstrlen(e.texto));

    SetTextColor(hdc, AZUL);
    SelectObject(hdc, hFont);
    sel = Seleccao(hWnd);
    lpServ = sel != LB_ERR ? (LPSERV)GlobalLock(hGblServ) : NULL;
    if (lpServ) {
        EscreveSubtitulo(hdc, lpServ[sel].hGblN2);
        GlobalUnlock(hGblServ);
    }

    SetTextColor(hdc, PRETO);
    SetBkColor(hdc, BRANCO);
    SelectObject(hdc, hFontAnt);
}
