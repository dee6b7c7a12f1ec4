#include "drawing/imagem.h"

#include "comum/estado.h"

void CopiaBitmap(HDC hdc, HDC hdcmem, HBITMAP hBmp, int x, int y)
{
    BITMAP bm;
    HBITMAP hAnt;

    // A picture that cannot be loaded leaves its place as it was.
    if (!hBmp)
        return;
    if (GetObject(hBmp, sizeof(BITMAP), &bm)) {
        hAnt = (HBITMAP)SelectObject(hdcmem, hBmp);
        BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, hdcmem, 0, 0, SRCCOPY);
        SelectObject(hdcmem, hAnt);
    }
    DeleteObject(hBmp);
}

void CopiaImagem(HDC hdc, HDC hdcmem, LPCSTR nome, int x, int y)
{
    CopiaBitmap(hdc, hdcmem, LoadBitmap(hInst, nome), x, y);
}
