#include "screens/bases.h"

#include <cstdio>

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "drawing/imagem.h"
#include "drawing/paleta.h"
#include "screens/cursor.h"

#define Y_CABECALHO 57

const char szTodosTemas[] = "TODOS OS TEMAS";

// The panes in the order they are filled.
static const int Paineis[] = {ID_BD_RESP,  ID_BD_MORADA, ID_BD_TELEF, ID_BD_SERV,
                              ID_BD_NORMA, ID_BD_TIPO,   ID_BD_DESC,  ID_BD_OBS};

struct Rotulo {
    int x, y;
    LPCSTR texto;
};

static const Rotulo Rotulos[] = {
    {24, 78, "Respons\xE1vel pela Informa\xE7\xE3o"},
    {24, 140, "Morada"},
    {24, 202, "Telefone/Fax"},
    {24, 236, "Servi\xE7os Quilvar"},
    {24, 270, "Tipo de Acesso"},
    {24, 304, "Acesso/Custo"},
    {304, 78, "Descri\xE7\xE3o"},
    {305, 297, "Observa\347\365es"},
};

void NomeTema(LPCSTR lpTema, LPSTR lpNome)
{
    int n = lstrlen(lpTema);

    if (n > 2)
        lstrcpyn(lpNome, lpTema + 1, n - 1);
    else
        lpNome[0] = '\0';
}

// The database a theme entry names: the last record whose name equals it
// without regard to letter case, record 0 when none does.
static LONG ProcuraNome(LPBD lpBd, HGLOBAL hGblNome)
{
    LPSTR lpNome = hGblNome ? (LPSTR)GlobalLock(hGblNome) : NULL;
    LONG registo = 0;

    for (LONG i = 0; i <= numbd; i++) {
        LPSTR lpBdNome = lpBd[i].hGblNome ? (LPSTR)GlobalLock(lpBd[i].hGblNome) : NULL;
        if (lstrcmpi(lpNome ? lpNome : "", lpBdNome ? lpBdNome : "") == 0)
            registo = i;
        if (lpBdNome)
            GlobalUnlock(lpBd[i].hGblNome);
    }
    if (lpNome)
        GlobalUnlock(hGblNome);
    return registo;
}

// The record shown at the cursor: its index in the locked BD array, or -1
// when the selection is empty.
static LONG RegistoMostrado(LPBD lpBd)
{
    LPTEMA lpTema;
    LPTEMABD lpTemaBd;
    LONG entrada;
    LONG registo;

    if (!lpBd || Bd_Last < 0)
        return -1;
    if (Tema_Act == 0)
        return Bd_Pos;

    lpTema = (LPTEMA)GlobalLock(hGblTema);
    if (!lpTema)
        return -1;
    entrada = lpTema[Tema_Act - 1].First + Bd_Pos;
    GlobalUnlock(hGblTema);

    lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    if (!lpTemaBd)
        return -1;
    registo = ProcuraNome(lpBd, lpTemaBd[entrada].hGblBd);
    GlobalUnlock(hGblTemaBd);
    return registo;
}

// The name of the selection in force, into a buffer of 30 bytes.
static void NomeSelecao(LPSTR lpNome)
{
    LPTEMA lpTema;

    lpNome[0] = '\0';
    if (Tema_Act == 0) {
        lstrcpy(lpNome, szTodosTemas);
        return;
    }
    lpTema = (LPTEMA)GlobalLock(hGblTema);
    if (!lpTema)
        return;
    NomeTema(lpTema[Tema_Act - 1].Tema, lpNome);
    GlobalUnlock(hGblTema);
}

// A text block drawn at x on the header row; no block draws an empty text.
static void PintaTexto(HDC hdc, int x, HGLOBAL hGbl)
{
    LPSTR lpTexto = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;

    TextOut(hdc, x, Y_CABECALHO, lpTexto ? lpTexto : "", lpTexto ? lstrlen(lpTexto) : 0);
    if (lpTexto)
        GlobalUnlock(hGbl);
}

// The lead mark, the name of the record (none: -1), the selection and the
// position counter, in blue on light grey; the device context is left with
// black on white in the font it had.
static void PintaCabecalho(HDC hdc, LPBD lpBd, LONG registo)
{
    char szSelecao[30];
    char szContador[32];
    HFONT hFontAnt;

    hFontAnt = (HFONT)SelectObject(hdc, hFont);
    SetTextColor(hdc, AZUL);
    SetBkColor(hdc, CINZENTO_CLARO);

    TextOut(hdc, 140, Y_CABECALHO, "-", 1);
    PintaTexto(hdc, 150, registo >= 0 ? lpBd[registo].hGblNome : 0);
    NomeSelecao(szSelecao);
    TextOut(hdc, 400, Y_CABECALHO, szSelecao, lstrlen(szSelecao));

    // An empty selection has no position to count.
    std::snprintf(szContador, sizeof(szContador), "%ld\\%ld", (long)(Bd_Last < 0 ? 0 : Bd_Pos + 1),
                  (long)(Bd_Last + 1));
    SetTextAlign(hdc, TA_RIGHT);
    TextOut(hdc, 625, Y_CABECALHO, szContador, lstrlen(szContador));

    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    SetTextColor(hdc, PRETO);
    SetBkColor(hdc, BRANCO);
    SelectObject(hdc, hFontAnt);
}

static void MostraCampo(HWND hPainel, HGLOBAL hGbl)
{
    LPSTR lpTexto = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;

    SetWindowText(hPainel, lpTexto ? lpTexto : "");
    if (lpTexto)
        GlobalUnlock(hGbl);
}

// The eight fields of the record in their panes; no record empties them.
static void EnchePaineis(HWND hWnd, LPBD lpBd, LONG registo)
{
    HGLOBAL Campos[8] = {0};

    if (registo >= 0) {
        const BD* lpRegisto = &lpBd[registo];
        Campos[0] = lpRegisto->hGblResp;
        Campos[1] = lpRegisto->hGblMorada;
        Campos[2] = lpRegisto->hGblTelef;
        Campos[3] = lpRegisto->hGblServ;
        Campos[4] = lpRegisto->hGblNorma;
        Campos[5] = lpRegisto->hGblTipo;
        Campos[6] = lpRegisto->hGblDesc;
        Campos[7] = lpRegisto->hGblObs;
    }
    for (int i = 0; i < 8; i++)
        MostraCampo(GetDlgItem(hWnd, Paineis[i]), Campos[i]);
}

void Act_Bd(HWND hWnd)
{
    LPBD lpBd = (LPBD)GlobalLock(hGblBd);
    LONG registo = RegistoMostrado(lpBd);
    HDC hdc;
    HPEN hPenAnt;
    HBRUSH hBrushAnt;

    EnchePaineis(hWnd, lpBd, registo);

    hdc = GetDC(hWnd);
    hBrushAnt = (HBRUSH)SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
    hPenAnt = (HPEN)SelectObject(hdc, GetStockObject(NULL_PEN));
    Rectangle(hdc, 139, 56, 629, 71);
    SelectObject(hdc, hPenAnt);
    SelectObject(hdc, hBrushAnt);

    PintaCabecalho(hdc, lpBd, registo);
    ReleaseDC(hWnd, hdc);
    if (lpBd)
        GlobalUnlock(hGblBd);
}

static void Linha(HDC hdc, int x1, int y1, int x2, int y2)
{
    MoveTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
}

void PintaBd(HDC hdc)
{
    HDC hdcmem;
    HPEN hPenAnt;
    HPEN hPenCinza;
    HBRUSH hBrushAnt;
    HFONT hFontAnt;
    LPBD lpBd;

    hdcmem = CreateCompatibleDC(hdc);
    CopiaImagem(hdc, hdcmem, "BD_STR", 15, 56);
    DeleteDC(hdcmem);

    hPenAnt = (HPEN)SelectObject(hdc, GetStockObject(WHITE_PEN));
    Linha(hdc, 33, 376, 293, 376);
    Linha(hdc, 303, 93, 615, 93);
    Linha(hdc, 303, 312, 615, 312);
    Linha(hdc, 303, 282, 615, 282);
    Linha(hdc, 303, 422, 615, 422);

    hPenCinza = CreatePen(PS_SOLID, 1, CINZENTO);
    SelectObject(hdc, hPenCinza);
    Linha(hdc, 33, 377, 293, 377);
    hBrushAnt = (HBRUSH)SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 303, 94, 615, 284);
    Rectangle(hdc, 303, 313, 615, 424);
    SelectObject(hdc, hBrushAnt);
    SelectObject(hdc, hPenAnt);
    DeleteObject(hPenCinza);

    hFontAnt = (HFONT)SelectObject(hdc, hFontB);
    SetBkColor(hdc, CINZENTO_CLARO);
    for (const Rotulo& r : Rotulos)
        TextOut(hdc, r.x, r.y, r.texto, lstrlen(r.texto));

    lpBd = (LPBD)GlobalLock(hGblBd);
    PintaCabecalho(hdc, lpBd, RegistoMostrado(lpBd));
    if (lpBd)
        GlobalUnlock(hGblBd);

    SelectObject(hdc, hFontAnt);
}
