#include "catalogue/leitura.h"

#include <cstring>

#include "catalogue/entrada.h"

static const char szErroLeitura[] = "Erro de Leitura";
static const char szFaltaMemoria[] = "Falta de mem\xF3ria";

// Unlocks the array if it is locked and gives back the room reserved beyond
// the records it was grown to. FALSE when that fails.
static BOOL FechaArray(LPLEITURA lpLeitura)
{
    HGLOBAL hGbl = *lpLeitura->lphGbl;

    if (lpLeitura->lpArray) {
        GlobalUnlock(hGbl);
        lpLeitura->lpArray = NULL;
    }
    if (!hGbl || lpLeitura->nReservados == lpLeitura->nRegistos)
        return TRUE;
    if (!GlobalReAlloc(hGbl, (DWORD)lpLeitura->nRegistos * lpLeitura->cbRegisto,
                       GMEM_MOVEABLE | GMEM_ZEROINIT))
        return FALSE;
    lpLeitura->nReservados = lpLeitura->nRegistos;
    return TRUE;
}

// Where the last reading stopped: the end of the last chunk it was given.
static LONG lAlcance;

// Shows the failure, closes the array and the file.
static int Falha(LPLEITURA lpLeitura, LPENTRADA lpEntrada, LPCSTR lpszTexto, LPCSTR lpszTitulo)
{
    MessageBox(0, lpszTexto, lpszTitulo, MB_OK | MB_ICONSTOP);
    FechaArray(lpLeitura);
    lAlcance = lpEntrada->lDado;
    FechaEntrada(lpEntrada);
    return 0;
}

int LeFicheiro(LPLEITURA lpLeitura)
{
    ENTRADA Entrada;
    BOOL bCheioGasto = FALSE;

    lAlcance = 0;
    switch (AbreEntrada(&Entrada, lpLeitura->lpszFicheiro)) {
    case ENTRADA_FALTA:
        MessageBox(0, lpLeitura->lpszNaoExiste, szErroLeitura, MB_OK | MB_ICONSTOP);
        return 0;
    case ENTRADA_ERRO:
        MessageBox(0, lpLeitura->lpszErroLeitura, szErroLeitura, MB_OK | MB_ICONSTOP);
        return 0;
    }

    lpLeitura->lpArray = NULL;
    lpLeitura->lpFim = lpLeitura->Str + lpLeitura->cbBloco + 5;
    lpLeitura->nRegistos = lpLeitura->nReservados = 1;
    *lpLeitura->lphGbl = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, lpLeitura->cbRegisto);
    if (*lpLeitura->lphGbl)
        lpLeitura->lpArray = GlobalLock(*lpLeitura->lphGbl);
    if (!lpLeitura->lpArray)
        return Falha(lpLeitura, &Entrada, lpLeitura->lpszSemMemoria, szFaltaMemoria);
    *lpLeitura->lpnum = 0;

    do {
        lpLeitura->cbRead = LeEntrada(&Entrada, lpLeitura->Str, lpLeitura->cbBloco);
        if (lpLeitura->cbRead == -1)
            return Falha(lpLeitura, &Entrada, lpLeitura->lpszErroLeitura, szErroLeitura);
        // Zeros from the end of the data to the end of the buffer.
        memset(lpLeitura->Str + lpLeitura->cbRead, 0, lpLeitura->cbBloco + 5 - (UINT)lpLeitura->cbRead);

        if (lpLeitura->cbRead != 0) {
            lpLeitura->TotRead = lpLeitura->cbRead;
            lpLeitura->StrTmp1 = lpLeitura->Str;
            lpLeitura->StrTmp2 = lpLeitura->Str;
            if (lpLeitura->Corta(lpLeitura) == CORTE_SEM_MEMORIA)
                return Falha(lpLeitura, &Entrada, lpLeitura->lpszSemMemoria, szFaltaMemoria);

            // A chunk that gave no record would be read again from the same
            // place for ever: a record too long, unterminated or broken by a
            // zero byte. The file is damaged.
            if (lpLeitura->TotRead == lpLeitura->cbRead)
                return Falha(lpLeitura, &Entrada, lpLeitura->lpszNaoExiste, szErroLeitura);

            bCheioGasto = BlocoCheio(lpLeitura) && lpLeitura->TotRead <= 0;
            MoveEntrada(&Entrada, -lpLeitura->TotRead);
        } else if (bCheioGasto) {
            // The last full chunk was used up to its end, and the array was
            // grown for a record that the end of the file never brought.
            (*lpLeitura->lpnum)--;
        }
    } while (lpLeitura->cbRead != 0);

    if (!FechaArray(lpLeitura))
        return Falha(lpLeitura, &Entrada, lpLeitura->lpszSemMemoria, szFaltaMemoria);
    GlobalTrim(*lpLeitura->lphGbl);
    lAlcance = Entrada.lDado;
    FechaEntrada(&Entrada);
    return 1;
}

int FaltaDeMemoria(LPLEITURA lpLeitura)
{
    MessageBox(0, lpLeitura->lpszSemMemoria, szFaltaMemoria, MB_OK | MB_ICONSTOP);
    return 0;
}

LONG AlcanceDaLeitura(void)
{
    return lAlcance;
}

BOOL BlocoCheio(LPLEITURA lpLeitura)
{
    return (UINT)lpLeitura->cbRead == lpLeitura->cbBloco;
}

// Gives the array room for the records of the next step, or for one more
// where that does not fit a block. FALSE when that fails, the array
// unlocked.
static BOOL ReservaArray(LPLEITURA lpLeitura)
{
    uint64_t nMaximo = 0xFFFFFFFFu / lpLeitura->cbRegisto;
    uint64_t nPasso = RESERVA_BYTES / lpLeitura->cbRegisto;
    uint64_t nNovo = (uint64_t)lpLeitura->nReservados + (nPasso > 0 ? nPasso : 1);
    HGLOBAL hGbl;

    GlobalUnlock(*lpLeitura->lphGbl);
    lpLeitura->lpArray = NULL;
    if (nNovo > nMaximo)
        nNovo = (uint64_t)lpLeitura->nRegistos + 1;
    if (nNovo > nMaximo || nNovo > 0x7FFFFFFF)
        return FALSE;
    hGbl = GlobalReAlloc(*lpLeitura->lphGbl, (DWORD)(nNovo * lpLeitura->cbRegisto),
                         GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!hGbl)
        return FALSE;
    *lpLeitura->lphGbl = hGbl;
    lpLeitura->nReservados = (LONG)nNovo;
    lpLeitura->lpArray = GlobalLock(hGbl);
    return lpLeitura->lpArray != NULL;
}

BOOL CresceArray(LPLEITURA lpLeitura)
{
    if (lpLeitura->nRegistos == lpLeitura->nReservados && !ReservaArray(lpLeitura))
        return FALSE;
    lpLeitura->nRegistos++;
    (*lpLeitura->lpnum)++;
    return TRUE;
}
