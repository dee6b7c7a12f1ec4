// ltbds.txt: one database per record, nine fields opened by the markers
// "1-" to "9-", the record closed by an empty line.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_BD 5000

#define MEMBRO_BD(membro, ...) &BD::membro,
HGLOBAL BD::*const MembrosBd[NUM_CAMPOS_BD] = {CAMPOS_BD(MEMBRO_BD)};
#undef MEMBRO_BD

// The fields opened by "1-" to "8-" are cut alike; the last one, "9-",
// closes the record.
#define ULTIMO_CAMPO_BD (NUM_CAMPOS_BD - 1)

// The next marker "c-" at or after lpInicio, or the zero byte that ends the
// data, from the dashes and zero bytes of the chunk in order: one pass over
// the chunk finds every marker.
// Inline in the cutting loop, which calls it for every field.
[[gnu::always_inline]] static inline LPSTR ProximaMarca(VARRIMENTO* v, LPSTR lpInicio, char c)
{
    for (;;) {
        LPSTR q = ProximoCandidato(v);
        if (*q == '\0')
            return q;
        if (q > lpInicio && q[-1] == c)
            return q - 1;
    }
}

static int CortaBd(LPLEITURA lpLeitura)
{
    VARRIMENTO v;
    BOOL bMarcaVista = FALSE;  // StrTmp1 is at the "1-" the remarks ended at

    IniciaVarrimento(&v, lpLeitura, lpLeitura->StrTmp1, '-');
    for (;;) {
        LPBD lpBd = (LPBD)lpLeitura->lpArray + numbd;
        LONG cbRegisto, cbCampo;
        int i;

        lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
        if (!bMarcaVista)
            lpLeitura->StrTmp1 = ProximaMarca(&v, lpLeitura->StrTmp2, '1');
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        cbRegisto = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2) + 2;
        lpLeitura->StrTmp1 += 2;
        lpLeitura->StrTmp2 = lpLeitura->StrTmp1;

        // Each field runs up to the next marker, less its CR LF.
        for (i = 0; i < ULTIMO_CAMPO_BD; i++) {
            lpLeitura->StrTmp1 = ProximaMarca(&v, lpLeitura->StrTmp2, (char)('2' + i));
            if (*lpLeitura->StrTmp1 == '\0')
                return CORTE_FEITO;
            cbCampo = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
            if (!GuardaTexto(&(lpBd->*MembrosBd[i]), lpLeitura->StrTmp2, cbCampo - 2, cbCampo))
                return CORTE_SEM_MEMORIA;
            cbRegisto += cbCampo + 2;
            lpLeitura->StrTmp1 += 2;
            lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
        }

        // The last field runs up to the next record, less its CR LF and the
        // empty line. At the end of a full chunk it may go on beyond it.
        lpLeitura->StrTmp1 = ProximaMarca(&v, lpLeitura->StrTmp2, '1');
        cbCampo = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
        cbRegisto += cbCampo;
        if (*lpLeitura->StrTmp1 == '\0' && BlocoCheio(lpLeitura))
            return CORTE_FEITO;
        if (!GuardaTexto(&(lpBd->*MembrosBd[ULTIMO_CAMPO_BD]), lpLeitura->StrTmp2, cbCampo - 4, cbCampo - 2))
            return CORTE_SEM_MEMORIA;

        lpLeitura->TotRead -= cbRegisto;
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        if (!CresceArray(lpLeitura))
            return CORTE_SEM_MEMORIA;
        bMarcaVista = TRUE;
    }
}

int ReadBd(void)
{
    char Str[BLOCO_BD + 5];
    LEITURA Leitura = {};

    Leitura.lpszFicheiro = "ltbds.txt";
    Leitura.Str = Str;
    Leitura.cbBloco = BLOCO_BD;
    Leitura.cbRegisto = sizeof(BD);
    Leitura.lphGbl = &hGblBd;
    Leitura.lpnum = &numbd;
    Leitura.lpszNaoExiste = "O ficheiro LTBDS.TXT n\xE3o existe ou est\xE1 corrompido!";
    Leitura.lpszErroLeitura = "Erro na leitura do ficheiro LTBDS.TXT!";
    Leitura.lpszSemMemoria = "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Bases de Dados!";
    Leitura.Corta = CortaBd;
    return LeFicheiro(&Leitura);
}
