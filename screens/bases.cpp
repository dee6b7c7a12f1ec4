#include "screens/bases.h"

#include <cstdio>

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "drawing/gravado.h"
#include "drawing/imagem.h"
#include "drawing/paleta.h"
#include "screens/cursor.h"

#define Y_CABECALHO 57

const char szTodosTemas[] = "TODOS OS TEMAS";

#define PAINEL_BD(membro, nome, oque, id, x, y, largura, altura, rotulo, xRotulo, yRotulo) \
    {&BD::membro, id, x, y, largura, altura, rotulo, xRotulo, yRotulo},
const Painel PaineisBd[NUM_CAMPOS_BD] = {CAMPOS_BD(PAINEL_BD)};
#undef PAINEL_BD

const RECT rcCabecalhoBd = {139, 56, 628, 70};

#define X_MARCA_BD 140

// The boxes round the description and the remarks.
static const RECT Caixas[] = {{303, 94, 615, 284}, {303, 313, 615, 424}};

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

// The record a theme entry found, for the place of the cursor and the store
// it was found in: the lookup reads every database name, so it is done once
// for each move of the cursor, not at every paint.
static struct {
    LONG tema, pos;
    HGLOBAL hGblBd, hGblTemaBd;
    LONG numbd;
    LONG registo;
} Achado = {-1, -1, 0, 0, -1, -1};

// The record shown at the cursor: its index in the locked BD array, or -1
// when the selection is empty. bProcura looks the theme entry up again even
// where the cursor has not moved.
static LONG RegistoMostrado(LPBD lpBd, BOOL bProcura)
{
    LPTEMA lpTema;
    LPTEMABD lpTemaBd;
    LONG entrada;
    LONG registo;

    if (!lpBd || Bd_Last < 0)
        return -1;
    if (Tema_Act == 0)
        return Bd_Pos;
    if (!bProcura && Achado.tema == Tema_Act && Achado.pos == Bd_Pos && Achado.hGblBd == hGblBd &&
        Achado.hGblTemaBd == hGblTemaBd && Achado.numbd == numbd)
        return Achado.registo;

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
    Achado = {Tema_Act, Bd_Pos, hGblBd, hGblTemaBd, numbd, registo};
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

// A text drawn at x on the header row and cut at column limite, so that it
// stays within the band and leaves the rest of the band to the next text.
static void PintaRecortado(HDC hdc, int x, int limite, LPCSTR lpTexto)
{
    RECT rc = {x, rcCabecalhoBd.top, limite, rcCabecalhoBd.bottom};

    ExtTextOut(hdc, x, Y_CABECALHO, ETO_CLIPPED, &rc, lpTexto, (UINT)lstrlen(lpTexto), NULL);
}

// A text block drawn in the same way; no block draws an empty text.
static void PintaTexto(HDC hdc, int x, int limite, HGLOBAL hGbl)
{
    LPSTR lpTexto = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;

    PintaRecortado(hdc, x, limite, lpTexto ? lpTexto : "");
    if (lpTexto)
        GlobalUnlock(hGbl);
}

void ContadorBd(LONG pos, LONG last, LPSTR lpContador)
{
    // An empty selection has no position to count.
    std::snprintf(lpContador, 32, "%ld\\%ld", (long)(last < 0 ? 0 : pos + 1), (long)(last + 1));
}

// The lead mark, the name of the record (none: -1), the selection and the
// position counter, in blue on light grey; the device context is left with
// black on white in the font it had.
static void PintaCabecalho(HDC hdc, LPBD lpBd, LONG registo)
{
    char szSelecao[30];
    char szContador[32];
    int xContador;
    HFONT hFontAnt;

    hFontAnt = (HFONT)SelectObject(hdc, hFont);
    SetTextColor(hdc, AZUL);
    SetBkColor(hdc, CINZENTO_CLARO);

    ContadorBd(Bd_Pos, Bd_Last, szContador);
    xContador = X_CONTADOR_BD - LOWORD(GetTextExtent(hdc, szContador, lstrlen(szContador)));

    PintaRecortado(hdc, X_MARCA_BD, X_NOME_BD, "-");
    PintaTexto(hdc, X_NOME_BD, X_SELECCAO_BD, registo >= 0 ? lpBd[registo].hGblNome : 0);
    NomeSelecao(szSelecao);
    PintaRecortado(hdc, X_SELECCAO_BD, xContador, szSelecao);
    PintaRecortado(hdc, xContador, rcCabecalhoBd.right, szContador);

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

// The fields of the record in their panes; no record empties them.
static void EnchePaineis(HWND hWnd, LPBD lpBd, LONG registo)
{
    for (const Painel& p : PaineisBd)
        if (p.id)
            MostraCampo(GetDlgItem(hWnd, p.id), registo >= 0 ? lpBd[registo].*p.campo : 0);
}

void Act_Bd(HWND hWnd)
{
    LPBD lpBd = (LPBD)GlobalLock(hGblBd);
    LONG registo = RegistoMostrado(lpBd, TRUE);
    HDC hdc;

    EnchePaineis(hWnd, lpBd, registo);

    hdc = GetDC(hWnd);
    FillRect(hdc, &rcCabecalhoBd, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    PintaCabecalho(hdc, lpBd, registo);
    ReleaseDC(hWnd, hdc);
    if (lpBd)
        GlobalUnlock(hGblBd);
}

void PintaBd(HDC hdc)
{
    HDC hdcmem;
    HFONT hFontAnt;
    LPBD lpBd;

    hdcmem = CreateCompatibleDC(hdc);
    CopiaImagem(hdc, hdcmem, "BD_STR", 15, 56);
    DeleteDC(hdcmem);

    Separador(hdc, 33, 376, 293, 376);
    for (const RECT& r : Caixas)
        CaixaGravada(hdc, &r);

    hFontAnt = (HFONT)SelectObject(hdc, hFontB);
    SetBkColor(hdc, CINZENTO_CLARO);
    for (const Painel& p : PaineisBd)
        if (p.id)
            TextOut(hdc, p.xRotulo, p.yRotulo, p.rotulo, lstrlen(p.rotulo));

    lpBd = (LPBD)GlobalLock(hGblBd);
    PintaCabecalho(hdc, lpBd, RegistoMostrado(lpBd, FALSE));
    if (lpBd)
        GlobalUnlock(hGblBd);

    SelectObject(hdc, hFontAnt);
}
