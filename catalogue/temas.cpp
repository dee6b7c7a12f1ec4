// lstbds.txt: blocks of lines, each a theme line "[name]", the names of the
// theme's databases and a closing line, normally empty.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_TEMA 1000

// Stores a name in the TEMABD entry iEntrada. A block cut again after the
// file moved back finds its entries there already: the array only ever
// grows, so the names the earlier cut stored beyond this one stay owned, and
// the entry's block is resized for the name.
static BOOL GuardaNome(LONG iEntrada, LPCSTR lpszNome, LONG cbNome)
{
    uint64_t cbPreciso = ((uint64_t)iEntrada + 1) * sizeof(TEMABD);
    DWORD cbArray = (DWORD)cbPreciso;
    LPTEMABD lpTemaBd;
    LPSTR lpNome;
    HGLOBAL hGbl;

    if (cbPreciso > 0xFFFFFFFFu)
        return FALSE;

    if (hGblTemaBd == 0) {
        hGblTemaBd = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cbArray);
        if (!hGblTemaBd)
            return FALSE;
    } else if (GlobalSize(hGblTemaBd) < cbArray) {
        hGbl = GlobalReAlloc(hGblTemaBd, cbArray, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!hGbl)
            return FALSE;
        hGblTemaBd = hGbl;
    }

    lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    if (!lpTemaBd)
        return FALSE;
    if (lpTemaBd[iEntrada].hGblBd == 0) {
        hGbl = GlobalAllocCopy(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)cbNome + 2, lpszNome, (DWORD)cbNome);
        lpTemaBd[iEntrada].hGblBd = hGbl;
        GlobalUnlock(hGblTemaBd);
        return hGbl != 0;
    }
    hGbl = GlobalReAlloc(lpTemaBd[iEntrada].hGblBd, (DWORD)cbNome + 2, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (hGbl)
        lpTemaBd[iEntrada].hGblBd = hGbl;
    lpNome = hGbl ? (LPSTR)GlobalLock(hGbl) : NULL;
    if (!lpNome) {
        GlobalUnlock(hGblTemaBd);
        return FALSE;
    }
    CopiaCampo(lpNome, (int)cbNome + 1, lpszNome, cbNome);
    GlobalUnlock(hGbl);
    GlobalUnlock(hGblTemaBd);
    return TRUE;
}

static int CortaTema(LPLEITURA lpLeitura)
{
    for (;;) {
        LPTEMA lpTema = (LPTEMA)lpLeitura->lpArray + numtema;
        LONG r1, r2, cbLinha;

        // The theme line, cut to fit Tema.
        lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
        lpLeitura->StrTmp1 = ProcuraByte(lpLeitura, lpLeitura->StrTmp2, '\r');
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        cbLinha = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
        CopiaCampo(lpTema->Tema, (int)sizeof(lpTema->Tema), lpLeitura->StrTmp2, cbLinha);
        r1 = cbLinha + 2;
        lpLeitura->StrTmp1 += 2;

        r2 = 0;
        lpTema->First = numtema == 0 ? 0 : lpTema[-1].First + lpTema[-1].Num;
        lpTema->Num = 0;

        // The body up to the next line that begins with "[": the names, then
        // the closing line, which the next block's first name replaces.
        for (;;) {
            lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
            lpLeitura->StrTmp1 = ProcuraByte(lpLeitura, lpLeitura->StrTmp2, '\r');
            if (*lpLeitura->StrTmp1 == '\0')
                break;
            cbLinha = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
            if (!GuardaNome(lpTema->First + lpTema->Num, lpLeitura->StrTmp2, cbLinha))
                return CORTE_SEM_MEMORIA;
            r2 += cbLinha + 2;
            lpLeitura->StrTmp1 += 2;
            if (*lpLeitura->StrTmp1 == '[' || *lpLeitura->StrTmp1 == '\0')
                break;
            lpTema->Num++;
        }

        // A block that reaches the end of a full chunk may go on beyond it:
        // it is cut again, whole, from the next chunk.
        if (*lpLeitura->StrTmp1 == '\0' && BlocoCheio(lpLeitura))
            return CORTE_FEITO;
        lpLeitura->TotRead -= r1 + r2;
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        if (!CresceArray(lpLeitura))
            return CORTE_SEM_MEMORIA;
    }
}

int ReadTema(void)
{
    char Str[BLOCO_TEMA + 5];
    LEITURA Leitura = {};

    Leitura.lpszFicheiro = "lstbds.txt";
    Leitura.Str = Str;
    Leitura.cbBloco = BLOCO_TEMA;
    Leitura.cbRegisto = sizeof(TEMA);
    Leitura.lphGbl = &hGblTema;
    Leitura.lpnum = &numtema;
    Leitura.lpszNaoExiste = "O ficheiro LSTBDS.TXT n\xE3o existe ou est\xE1 corrompido!";
    Leitura.lpszErroLeitura = "Erro na leitura do ficheiro LSTBDS.TXT!";
    Leitura.lpszSemMemoria = "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Temas!";
    Leitura.Corta = CortaTema;
    if (!LeFicheiro(&Leitura))
        return 0;
    GlobalTrim(hGblTemaBd);
    return 1;
}
