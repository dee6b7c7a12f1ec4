/*
 * Copies the HELP picture to hdc through a short-lived memory context.
 */
#include "screens/ajuda.h"

#include "drawing/imagem.h"

void PintaAjuda(HDC hdc)
{
    HDC hdcmem = CreateCompatibleDC(hdc);

    CopiaImagem(hdc, hdcmem, "HELP", 16, 53);
    DeleteDC(hdcmem);
}
