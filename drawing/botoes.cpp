/*
 * Draws the owner-drawn buttons from bitmap resources named by a set's prefix and a state suffix.
 * DesenhaBotao hands the notification to EscolheFace, which finds the identifier in the table and
 * builds the name; PaintButton then copies that bitmap through a memory context. An unknown
 * identifier, or a notification of focus alone, ends at EscolheFace and draws nothing.
 */
#include "drawing/botoes.h"

#include "comum/estado.h"
#include "drawing/imagem.h"

struct Faces {
    int id;
    const char* prefixo;
    BOOL temDesactivada;  // sets of buttons that are never disabled have no _D face
};

static const Faces Conjuntos[] = {
    {ID_AJUDA, "AJU", TRUE}, {ID_SAIR, "SAI", FALSE},    {ID_PRINCIPAL, "PRI", TRUE},
    {ID_BASES, "BD", TRUE},  {ID_LIGACOES, "LIG", TRUE}, {ID_SERVICOS, "SER", TRUE},
    {ID_TOP, "TOP", TRUE},   {ID_PRE, "PRE", TRUE},      {ID_LIS, "LIS", FALSE},
    {ID_NEX, "NEX", TRUE},   {ID_BOT, "BOT", TRUE},      {ID_TEM, "TEM", FALSE},
};

static const Faces* ConjuntoDe(int id)
{
    for (const Faces& f : Conjuntos)
        if (f.id == id)
            return &f;
    return NULL;
}

BOOL EscolheFace(int id, UINT itemAction, UINT itemState, LPSTR nome)
{
    const Faces* f = ConjuntoDe(id);
    LPCSTR estado;

    if (!f)
        return FALSE;
    if (itemAction == ODA_DRAWENTIRE) {
        // Disabled wins over focus. A set without a _D face falls through, so a disabled ID_SAIR
        // shows SAI_F or SAI_N.
        if ((itemState & ODS_DISABLED) && f->temDesactivada)
            estado = "_D";
        else if (itemState & ODS_FOCUS)
            estado = "_F";
        else
            estado = "_N";
    } else if (itemAction == ODA_SELECT) {
        if (itemState & ODS_SELECTED)
            estado = "_S";
        else if (itemState & ODS_FOCUS)
            estado = "_F";
        else
            estado = "_N";
    } else {
        return FALSE;
    }
    lstrcpy(nome, f->prefixo);
    lstrcat(nome, estado);
    return TRUE;
}

void PaintButton(HDC hdc, HBITMAP hBmp)
{
    HDC hdcmem = CreateCompatibleDC(hdc);

    CopiaBitmap(hdc, hdcmem, hBmp, 0, 0);
    DeleteDC(hdcmem);
}

void DesenhaBotao(int id, const DRAWITEMSTRUCT* lpdis)
{
    // The longest name, such as AJU_D, takes 6 of the 8 bytes with its zero.
    char nome[8];

    if (EscolheFace(id, lpdis->itemAction, lpdis->itemState, nome))
        PaintButton(lpdis->hDC, LoadBitmap(hInst, nome));
}
