// The international links screen: its caption and price pictures, the framed
// table with its column heads and dotted rules, and ten rows of cells.
#include "screens/ligacoes.h"

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "drawing/imagem.h"
#include "drawing/paleta.h"

const RECT rcTabela = {42, 97, 580, 295};
const RECT rcMolduraTabela = {40, 94, 598, 297};

const Coluna Colunas[NUM_COLUNAS] = {
    {45, "Pa\xEDs", 45},
    {265, "Nome da Rede", 265},
    {477, "DNIC", 480},
    {522, "Zona Tx.", 540},
};

void IniciaBarraLigacoes(HWND hBarra)
{
    // With fewer than ten records every one is shown and nothing scrolls.
    int max = numlig > LINHAS_TABELA - 1 ? (int)numlig - (LINHAS_TABELA - 1) : 0;

    SetScrollRange(hBarra, SB_CTL, 0, max, TRUE);
    SetScrollPos(hBarra, SB_CTL, 0, TRUE);
}

// An empty text shows as "-".
static void PintaCelula(HDC hdc, int x, int y, LPCSTR texto)
{
    if (texto[0] == '\0')
        TextOut(hdc, x, y, "-", 1);
    else
        TextOut(hdc, x, y, texto, lstrlen(texto));
}

static void PintaRegisto(HDC hdc, int y, const LIGA FAR* lpLiga)
{
    PintaCelula(hdc, Colunas[0].xCelula, y, lpLiga->Pais);
    PintaCelula(hdc, Colunas[1].xCelula, y, lpLiga->Nome);
    PintaCelula(hdc, Colunas[2].xCelula, y, lpLiga->Num);
    PintaCelula(hdc, Colunas[3].xCelula, y, lpLiga->Cod);
}

// The band of row i of the table: its text and the dotted rule under it.
static RECT FaixaDaLinha(int i)
{
    RECT rc = {rcTabela.left, 100 + ALTURA_LINHA * i, rcTabela.right, 100 + ALTURA_LINHA * (i + 1)};
    return rc;
}

// The dotted rules under the rows but the last, each only where the paint
// reaches it.
static void PintaRegras(HDC hdc)
{
    for (int i = 0; i < LINHAS_TABELA - 1; i++) {
        RECT rc = FaixaDaLinha(i);
        if (!RectVisible(hdc, &rc))
            continue;
        for (int x = 42; x <= 578; x += 2)
            SetPixel(hdc, x, rc.top + 16, PRETO);
    }
}

// TRUE when the paint reaches nothing outside the table: a scroll step. The
// pictures, the frame and the column heads lie outside it.
static BOOL SoATabela(HDC hdc)
{
    RECT rc;

    GetClipBox(hdc, &rc);
    return rc.left >= rcTabela.left && rc.top >= rcTabela.top && rc.right <= rcTabela.right &&
           rc.bottom <= rcTabela.bottom;
}

// The pictures, the frame and the column heads.
static void PintaMoldura(HDC hdc)
{
    HDC hdcmem;
    HPEN hPenCinza;
    HPEN hPenAnt;
    HBRUSH hBrushAnt;
    HFONT hFontAnt;

    hdcmem = CreateCompatibleDC(hdc);
    CopiaImagem(hdc, hdcmem, "LIG_STR", 16, 53);
    CopiaImagem(hdc, hdcmem, "LIG_PRECOS", 22, 309);
    DeleteDC(hdcmem);

    hPenCinza = CreatePen(PS_SOLID, 1, CINZENTO);
    hPenAnt = (HPEN)SelectObject(hdc, hPenCinza);
    hBrushAnt = (HBRUSH)SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, rcMolduraTabela.left, rcMolduraTabela.top + 1, rcMolduraTabela.right,
              rcMolduraTabela.bottom);
    SelectObject(hdc, GetStockObject(WHITE_PEN));
    MoveTo(hdc, rcMolduraTabela.left + 1, rcMolduraTabela.top);
    LineTo(hdc, rcMolduraTabela.right, rcMolduraTabela.top);
    MoveTo(hdc, rcMolduraTabela.left + 1, rcMolduraTabela.bottom - 1);
    LineTo(hdc, rcMolduraTabela.right, rcMolduraTabela.bottom - 1);
    SelectObject(hdc, hPenAnt);
    SelectObject(hdc, hBrushAnt);
    DeleteObject(hPenCinza);

    hFontAnt = (HFONT)SelectObject(hdc, hFontB);
    SetBkColor(hdc, CINZENTO_CLARO);
    for (const Coluna& c : Colunas)
        TextOut(hdc, c.xCabeca, 81, c.cabeca, lstrlen(c.cabeca));
    SelectObject(hdc, hFontAnt);
    SetBkColor(hdc, BRANCO);
}

void PintaLigacoes(HWND hWnd, HDC hdc)
{
    HFONT hFontAnt;
    LPLIGA lpLiga;
    int pos;

    if (!SoATabela(hdc))
        PintaMoldura(hdc);

    lpLiga = (LPLIGA)GlobalLock(hGblLiga);

    PintaRegras(hdc);

    hFontAnt = (HFONT)SelectObject(hdc, hFont);
    SetBkColor(hdc, CINZENTO_CLARO);
    pos = GetScrollPos(GetDlgItem(hWnd, ID_SCR_LIGA), SB_CTL);
    // Rows past the last record stay empty; rows the paint does not reach
    // are left out.
    if (lpLiga)
        for (LONG i = pos; i < pos + LINHAS_TABELA && i <= numlig; i++) {
            RECT rc = FaixaDaLinha((int)(i - pos));
            if (RectVisible(hdc, &rc))
                PintaRegisto(hdc, rc.top, &lpLiga[i]);
        }

    SelectObject(hdc, hFontAnt);
    SetBkColor(hdc, BRANCO);
    GlobalUnlock(hGblLiga);
}
