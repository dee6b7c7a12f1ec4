#include "catalogue/leitura.h"

#include <cstring>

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

// Shows the failure, closes the array and the file.
static int Falha(LPLEITURA lpLeitura, HFILE hFile, LPCSTR lpszTexto, LPCSTR lpszTitulo)
{
    MessageBox(0, lpszTexto, lpszTitulo, MB_OK | MB_ICONSTOP);
    FechaArray(lpLeitura);
    _lclose(hFile);
    return 0;
}

// A file whose first line end is LF alone, or CR without its LF, was saved
// with other line ends than the readers cut by: its records would be read
// shifted and its texts shown damaged, so it is refused. A file without any
// line end is read as it is. FALSE when the first chunk shows such a line
// end. A CR that ends a full chunk is left to the cutting: the first record
// then fills the chunk, which no reader accepts.
static BOOL FinsDeLinhaCrLf(LPLEITURA lpLeitura)
{
    LPSTR lpFimDados = lpLeitura->Str + lpLeitura->cbRead;
    LPSTR p = lpLeitura->Str;

    while (p < lpFimDados && *p != '\r' && *p != '\n')
        p++;
    if (p == lpFimDados)
        return TRUE;
    if (*p == '\n')
        return FALSE;
    if (p + 1 < lpFimDados)
        return p[1] == '\n';
    return BlocoCheio(lpLeitura);
}

// Says on the debug output why a file the reader could open is refused.
static void FinsDeLinhaErrados(LPLEITURA lpLeitura)
{
    char szLinha[160];

    lstrcpy(szLinha, "quilvar: ");
    lstrcat(szLinha, lpLeitura->lpszFicheiro);
    lstrcat(szLinha,
            ": its lines do not end with CR LF; quilvar-check --convert writes a copy the "
            "program reads\n");
    OutputDebugString(szLinha);
}

int LeFicheiro(LPLEITURA lpLeitura)
{
    OFSTRUCT of;
    HFILE hFile;
    BOOL bCheioGasto = FALSE;
    BOOL bPrimeiro = TRUE;

    hFile = OpenFile(lpLeitura->lpszFicheiro, &of, OF_READ);
    if (hFile == HFILE_ERROR) {
        MessageBox(0, lpLeitura->lpszNaoExiste, szErroLeitura, MB_OK | MB_ICONSTOP);
        return 0;
    }

    lpLeitura->lpArray = NULL;
    lpLeitura->lpFim = lpLeitura->Str + lpLeitura->cbBloco + 5;
    lpLeitura->nRegistos = lpLeitura->nReservados = 1;
    *lpLeitura->lphGbl = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, lpLeitura->cbRegisto);
    if (*lpLeitura->lphGbl)
        lpLeitura->lpArray = GlobalLock(*lpLeitura->lphGbl);
    if (!lpLeitura->lpArray)
        return Falha(lpLeitura, hFile, lpLeitura->lpszSemMemoria, szFaltaMemoria);
    *lpLeitura->lpnum = 0;

    do {
        lpLeitura->cbRead = _lread(hFile, lpLeitura->Str, lpLeitura->cbBloco);
        if (lpLeitura->cbRead == -1)
            return Falha(lpLeitura, hFile, lpLeitura->lpszErroLeitura, szErroLeitura);
        // Zeros from the end of the data to the end of the buffer.
        memset(lpLeitura->Str + lpLeitura->cbRead, 0, lpLeitura->cbBloco + 5 - (UINT)lpLeitura->cbRead);

        if (bPrimeiro) {
            bPrimeiro = FALSE;
            if (!FinsDeLinhaCrLf(lpLeitura)) {
                FinsDeLinhaErrados(lpLeitura);
                return Falha(lpLeitura, hFile, lpLeitura->lpszNaoExiste, szErroLeitura);
            }
        }

        if (lpLeitura->cbRead != 0) {
            lpLeitura->TotRead = lpLeitura->cbRead;
            lpLeitura->StrTmp1 = lpLeitura->Str;
            lpLeitura->StrTmp2 = lpLeitura->Str;
            if (lpLeitura->Corta(lpLeitura) == CORTE_SEM_MEMORIA)
                return Falha(lpLeitura, hFile, lpLeitura->lpszSemMemoria, szFaltaMemoria);

            // A chunk that gave no record would be read again from the same
            // place for ever: a record too long, unterminated or broken by a
            // zero byte. The file is damaged.
            if (lpLeitura->TotRead == lpLeitura->cbRead)
                return Falha(lpLeitura, hFile, lpLeitura->lpszNaoExiste, szErroLeitura);

            bCheioGasto = BlocoCheio(lpLeitura) && lpLeitura->TotRead <= 0;
            _llseek(hFile, -lpLeitura->TotRead, 1);
        } else if (bCheioGasto) {
            // The last full chunk was used up to its end, and the array was
            // grown for a record that the end of the file never brought.
            (*lpLeitura->lpnum)--;
        }
    } while (lpLeitura->cbRead != 0);

    if (!FechaArray(lpLeitura))
        return Falha(lpLeitura, hFile, lpLeitura->lpszSemMemoria, szFaltaMemoria);
    GlobalTrim(*lpLeitura->lphGbl);
    _lclose(hFile);
    return 1;
}

int FaltaDeMemoria(LPLEITURA lpLeitura)
{
    MessageBox(0, lpLeitura->lpszSemMemoria, szFaltaMemoria, MB_OK | MB_ICONSTOP);
    return 0;
}

BOOL BlocoCheio(LPLEITURA lpLeitura)
{
    return (UINT)lpLeitura->cbRead == lpLeitura->cbBloco;
}

// Doubles the array's room, or gives it room for one more record where the
// double does not fit a block. FALSE when that fails, the array unlocked.
static BOOL ReservaArray(LPLEITURA lpLeitura)
{
    uint64_t nMaximo = 0xFFFFFFFFu / lpLeitura->cbRegisto;
    uint64_t nNovo = (uint64_t)lpLeitura->nReservados * 2;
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
