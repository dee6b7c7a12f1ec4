// Drawing an item of the service list: the field in the item's colours, the
// text after the folder, the folder with its white showing the field, and the
// focus rectangle by inversion.
#include "comum/estado.h"
#include "drawing/paleta.h"
#include "screens/servicos.h"

// Destination XOR (source AND (brush XOR destination)): the brush where the
// source is white, the destination where it is black.
#define DSPDxax 0x00E20746L

// Copies the bitmap with its top-left corner at (x, y), its white pixels
// taking the background colour of hdc, then deletes it. A monochrome mask of
// the white pixels, expanded to white and black, picks per pixel between a
// brush of that colour and the bitmap's own pixel.
static void DesenhaIcone(HDC hdc, HBITMAP hBmp, int x, int y)
{
    BITMAP bm;
    HDC hdcsrc, hdcmid, hdcmem;
    HBITMAP hmono, hbmpmid;
    HBRUSH hb;
    HBRUSH hBrushAnt;
    COLORREF corTexto, corFundo;

    GetObject(hBmp, sizeof(bm), &bm);
    hdcsrc = CreateCompatibleDC(hdc);
    hdcmid = CreateCompatibleDC(hdc);
    hdcmem = CreateCompatibleDC(hdc);
    SelectObject(hdcsrc, hBmp);

    // A fresh memory context holds a monochrome bitmap, so hmono is one too.
    hmono = CreateCompatibleBitmap(hdcmid, bm.bmWidth, bm.bmHeight);
    SelectObject(hdcmid, hmono);
    hbmpmid = CreateCompatibleBitmap(hdc, bm.bmWidth, bm.bmHeight);
    SelectObject(hdcmem, hbmpmid);

    // The mask: white where the bitmap is white, black elsewhere.
    corFundo = SetBkColor(hdcsrc, BRANCO);
    BitBlt(hdcmid, 0, 0, bm.bmWidth, bm.bmHeight, hdcsrc, 0, 0, SRCCOPY);
    SetBkColor(hdcsrc, corFundo);

    BitBlt(hdcmem, 0, 0, bm.bmWidth, bm.bmHeight, hdcsrc, 0, 0, SRCCOPY);

    hb = CreateSolidBrush(GetBkColor(hdc));
    hBrushAnt = (HBRUSH)SelectObject(hdcmem, hb);
    corTexto = SetTextColor(hdcmem, PRETO);
    corFundo = SetBkColor(hdcmem, BRANCO);
    BitBlt(hdcmem, 0, 0, bm.bmWidth, bm.bmHeight, hdcmid, 0, 0, DSPDxax);

    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, hdcmem, 0, 0, SRCCOPY);

    SetTextColor(hdcmem, corTexto);
    SetBkColor(hdcmem, corFundo);
    SelectObject(hdcmem, hBrushAnt);
    DeleteObject(hb);
    DeleteDC(hdcsrc);
    DeleteDC(hdcmid);
    DeleteDC(hdcmem);
    DeleteObject(hbmpmid);
    DeleteObject(hmono);
    DeleteObject(hBmp);
}

void DesenhaServico(const DRAWITEMSTRUCT* lpdis)
{
    HDC hdc = lpdis->hDC;
    const RECT* rc = &lpdis->rcItem;
    HBITMAP hBmp;
    BITMAP bm;
    char texto[TEXTO_ITEM];
    int ident;

    if (lpdis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        if (lpdis->itemState & ODS_SELECTED) {
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
            hBmp = LoadBitmap(hInst, "ABERTO");
        } else {
            SetBkColor(hdc, CINZENTO_CLARO);
            hBmp = LoadBitmap(hInst, "FECHADO");
        }
        // The item's level and text come from its record: an item index
        // past 65,535 would not go through a message's 16-bit parameter.
        ident = TextoDoServico(lpdis->itemID, texto) == 1 ? 0 : 12;

        // Without its folder the item still gets its field and its text.
        bm.bmWidth = 0;
        if (hBmp)
            GetObject(hBmp, sizeof(bm), &bm);
        ExtTextOut(hdc, rc->left + bm.bmWidth + ident + 4, rc->top + 2, ETO_OPAQUE, rc, texto,
                   (UINT)lstrlen(texto), NULL);
        if (hBmp)
            DesenhaIcone(hdc, hBmp, rc->left + ident + 2, rc->top + 2);

        SetTextColor(hdc, PRETO);
        SetBkColor(hdc, BRANCO);
    }
    if ((lpdis->itemAction & ODA_FOCUS) || (lpdis->itemState & ODS_FOCUS))
        DrawFocusRect(hdc, rc);
}
