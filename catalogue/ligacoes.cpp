// Lig_Int.txt: one foreign network per line, four fields separated by ";",
// the last ended by CR LF.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_LIGA 1000

// Cuts the field that starts at StrTmp1 and ends before the next cFim into a
// member of cbMembro bytes, cutting it to fit. FALSE when the data ends first.
static BOOL CortaCampo(LPLEITURA lpLeitura, char cFim, LPSTR lpMembro, int cbMembro, LONG FAR* lpcb)
{
    lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
    lpLeitura->StrTmp1 = ProcuraByte(lpLeitura, lpLeitura->StrTmp2, cFim);
    if (*lpLeitura->StrTmp1 == '\0')
        return FALSE;
    *lpcb = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
    CopiaCampo(lpMembro, cbMembro, lpLeitura->StrTmp2, *lpcb);
    return TRUE;
}

static int CortaLiga(LPLEITURA lpLeitura)
{
    for (;;) {
        LPLIGA lpLiga = (LPLIGA)lpLeitura->lpArray + numlig;
        LONG r1, r2, r3, r4;

        if (!CortaCampo(lpLeitura, ';', lpLiga->Pais, sizeof(lpLiga->Pais), &r1))
            return CORTE_FEITO;
        lpLeitura->StrTmp1++;
        if (!CortaCampo(lpLeitura, ';', lpLiga->Nome, sizeof(lpLiga->Nome), &r2))
            return CORTE_FEITO;
        lpLeitura->StrTmp1++;
        if (!CortaCampo(lpLeitura, ';', lpLiga->Num, sizeof(lpLiga->Num), &r3))
            return CORTE_FEITO;
        lpLeitura->StrTmp1++;
        if (!CortaCampo(lpLeitura, '\r', lpLiga->Cod, sizeof(lpLiga->Cod), &r4))
            return CORTE_FEITO;

        // Past the CR and the byte after it, the LF. When the chunk ends
        // between the two, TotRead goes to -1 and the seek skips the LF.
        lpLeitura->TotRead -= (r1 + 1) + (r2 + 1) + (r3 + 1) + r4 + 2;
        lpLeitura->StrTmp1 += 2;

        if (*lpLeitura->StrTmp1 == '\0' && !BlocoCheio(lpLeitura))
            return CORTE_FEITO;
        if (!CresceArray(lpLeitura))
            return CORTE_SEM_MEMORIA;
    }
}

int ReadLiga(void)
{
    char Str[BLOCO_LIGA + 5];
    LEITURA Leitura = {};

    Leitura.lpszFicheiro = "Lig_Int.txt";
    Leitura.Str = Str;
    Leitura.cbBloco = BLOCO_LIGA;
    Leitura.cbRegisto = sizeof(LIGA);
    Leitura.lphGbl = &hGblLiga;
    Leitura.lpnum = &numlig;
    Leitura.lpszNaoExiste = "O ficheiro LIG_INT.TXT n\xE3o existe ou est\xE1 corrompido!";
    Leitura.lpszErroLeitura = "Erro na leitura do ficheiro LIG_INT.TXT!";
    Leitura.lpszSemMemoria =
        "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Liga\xE7\xF5"
        "es Internacionais!";
    Leitura.Corta = CortaLiga;
    return LeFicheiro(&Leitura);
}
