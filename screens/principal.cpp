// The main screen: reading Inicio.txt into its pane and painting the logo, the
// contacts and the separators.
#include "screens/principal.h"

#include "catalogue/catalogue.h"
#include "catalogue/entrada.h"
#include "comum/estado.h"
#include "drawing/gravado.h"
#include "drawing/imagem.h"

#define BLOCO_LEITURA 2048

static const char szErroLeitura[] = "Erro na leitura do ficheiro INICIO.TXT!";
static const char szTituloLeitura[] = "Erro de Leitura";

// A failed reading: its message, then the file and the block it had taken
// are released, then the main window goes.
static BOOL FalhaInicio(HWND hWnd, LPCSTR texto, LPCSTR titulo, LPENTRADA lpEntrada, HGLOBAL hGlobal)
{
    AnotaFalha("Inicio.txt");
    MessageBox(0, texto, titulo, MB_OK | MB_ICONSTOP);
    if (lpEntrada)
        FechaEntrada(lpEntrada);
    if (hGlobal) {
        GlobalUnlock(hGlobal);
        GlobalFree(hGlobal);
    }
    DestroyWindow(hWnd);
    return FALSE;
}

BOOL LeInicio(HWND hWnd)
{
    ENTRADA Entrada;
    LONG FSizeIni;
    HGLOBAL hGlobal;
    LPSTR lpBuffer;
    LONG totRead;
    LONG cbRead;

    switch (AbreEntrada(&Entrada, "Inicio.txt")) {
    case ENTRADA_FALTA:
        return FalhaInicio(hWnd, "O ficheiro INICIO.TXT n\xE3o existe ou est\xE1 corrompido!",
                           szTituloLeitura, NULL, 0);
    case ENTRADA_ERRO:
        return FalhaInicio(hWnd, szErroLeitura, szTituloLeitura, NULL, 0);
    }

    // A converted text may be up to twice the file: each line end may gain
    // a CR.
    FSizeIni = Entrada.cbTamanho > TAMANHO_MAXIMO_INICIO / 2 ? TAMANHO_MAXIMO_INICIO : 2 * Entrada.cbTamanho;

    hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)FSizeIni + 5);
    lpBuffer = hGlobal ? (LPSTR)GlobalLock(hGlobal) : NULL;
    if (!lpBuffer)
        return FalhaInicio(hWnd, "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro Inicial!",
                           "Falta de mem\xF3ria", &Entrada, hGlobal);

    totRead = 0;
    do {
        LONG resto = FSizeIni - totRead;
        cbRead =
            LeEntrada(&Entrada, lpBuffer + totRead, (UINT)(resto < BLOCO_LEITURA ? resto : BLOCO_LEITURA));
        if (cbRead == -1)
            return FalhaInicio(hWnd, szErroLeitura, szTituloLeitura, &Entrada, hGlobal);
        totRead += cbRead;
    } while (cbRead != 0);
    FechaEntrada(&Entrada);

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
