// The main screen: reading Inicio.txt into its pane and painting the logo, the
// contacts and the separators.
#include "screens/principal.h"

#include "comum/estado.h"
#include "drawing/gravado.h"
#include "drawing/imagem.h"

#define BLOCO_LEITURA 2048
// The text and its five terminating zeros must fit one 64 KB block.
#define TAMANHO_MAXIMO 65531L

static const char szErroLeitura[] = "Erro na leitura do ficheiro INICIO.TXT!";
static const char szTituloLeitura[] = "Erro de Leitura";

// A failed reading: its message, then the file and the block it had taken
// are released, then the main window goes.
static BOOL FalhaInicio(HWND hWnd, LPCSTR texto, LPCSTR titulo, HFILE hFile, HGLOBAL hGlobal)
{
    MessageBox(0, texto, titulo, MB_OK | MB_ICONSTOP);
    if (hFile != HFILE_ERROR)
        _lclose(hFile);
    if (hGlobal) {
        GlobalUnlock(hGlobal);
        GlobalFree(hGlobal);
    }
    DestroyWindow(hWnd);
    return FALSE;
}

BOOL LeInicio(HWND hWnd)
{
    OFSTRUCT of;
    HFILE hFileIni;
    LONG FSizeIni;
    HGLOBAL hGlobal;
    LPSTR lpBuffer;
    LONG totRead;
    LONG cbRead;

    hFileIni = OpenFile("Inicio.txt", &of, OF_READ);
    if (hFileIni == HFILE_ERROR)
        return FalhaInicio(hWnd, "O ficheiro INICIO.TXT n\xE3o existe ou est\xE1 corrompido!",
                           szTituloLeitura, HFILE_ERROR, 0);

    FSizeIni = _llseek(hFileIni, 0L, 2);
    if (FSizeIni == -1)
        return FalhaInicio(hWnd, szErroLeitura, szTituloLeitura, hFileIni, 0);
    _llseek(hFileIni, 0L, 0);
    if (FSizeIni > TAMANHO_MAXIMO)
        FSizeIni = TAMANHO_MAXIMO;

    hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)FSizeIni + 5);
    lpBuffer = hGlobal ? (LPSTR)GlobalLock(hGlobal) : NULL;
    if (!lpBuffer)
        return FalhaInicio(hWnd, "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro Inicial!",
                           "Falta de mem\xF3ria", hFileIni, hGlobal);

    totRead = 0;
    do {
        LONG resto = FSizeIni - totRead;
        cbRead = _lread(hFileIni, lpBuffer + totRead, (UINT)(resto < BLOCO_LEITURA ? resto : BLOCO_LEITURA));
        if (cbRead == HFILE_ERROR)
            return FalhaInicio(hWnd, szErroLeitura, szTituloLeitura, hFileIni, hGlobal);
        totRead += cbRead;
    } while (cbRead != 0);
    _lclose(hFileIni);

    SetWindowText(GetDlgItem(hWnd, ID_INICIO), lpBuffer);
    GlobalUnlock(hGlobal);
    GlobalFree(hGlobal);
    return TRUE;
}

void PintaPrincipal(HDC hdc)
{
    HDC hdcmem;

    hdcmem = CreateCompatibleDC(hdc);
    CopiaImagem(hdc, hdcmem, "LOGO", 17, 314);
    CopiaImagem(hdc, hdcmem, "CONTACTOS", 437, 72);
    DeleteDC(hdcmem);

    Separador(hdc, 22, 307, 425, 307);
    Separador(hdc, 435, 82, 435, 421);
}
