// serv.txt: one service list entry per record, four sections opened by the
// markers "[Ser]", "[Niv]", "[Txt]" and "[Cnt]", each on a line of its own.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_SERV 8000

// A marker and the CR LF after it.
#define SALTO_MARCA 7

// Scans from StrTmp1 for the marker that closes the current section and
// starts the next one past it. The section's length goes to *lpcb. FALSE
// when the data ends first.
static BOOL FechaSeccao(LPLEITURA lpLeitura, LPCSTR lpszMarca, LONG FAR* lpcb)
{
    lpLeitura->StrTmp1 = ProcuraMarca(lpLeitura, lpLeitura->StrTmp2, lpszMarca);
    if (*lpLeitura->StrTmp1 == '\0')
        return FALSE;
    *lpcb = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
    return TRUE;
}

static void AbreSeccao(LPLEITURA lpLeitura)
{
    lpLeitura->StrTmp1 += SALTO_MARCA;
    lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
}

// The title's first line goes to hGblN1; a second line ended by a CR inside
// the section goes to hGblN2.
static BOOL GuardaTitulo(LPSERV lpServ, LPCSTR lpTitulo, LONG cbTitulo)
{
    LONG z, t;

    for (z = 0; z < cbTitulo && lpTitulo[z] != '\r'; z++)
        ;
    if (!GuardaTexto(&lpServ->hGblN1, lpTitulo, z, z + 1))
        return FALSE;
    for (t = z + 2; t < cbTitulo && lpTitulo[t] != '\r'; t++)
        ;
    if (t != cbTitulo && !GuardaTexto(&lpServ->hGblN2, lpTitulo + z + 2, t - (z + 2), t - (z + 2) + 1))
        return FALSE;
    return TRUE;
}

static int CortaServ(LPLEITURA lpLeitura)
{
    for (;;) {
        LPSERV lpServ = (LPSERV)lpLeitura->lpArray + numserv;
        LONG r1, cbSeccao;
        char cNivel;

        // Whatever comes before the record's "[Ser]" belongs to it.
        lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
        if (!FechaSeccao(lpLeitura, "[Ser]", &cbSeccao))
            return CORTE_FEITO;
        r1 = cbSeccao + SALTO_MARCA;
        AbreSeccao(lpLeitura);

        if (!FechaSeccao(lpLeitura, "[Niv]", &cbSeccao))
            return CORTE_FEITO;
        if (!GuardaTitulo(lpServ, lpLeitura->StrTmp2, cbSeccao))
            return CORTE_SEM_MEMORIA;
        r1 += cbSeccao + SALTO_MARCA;
        AbreSeccao(lpLeitura);

        if (!FechaSeccao(lpLeitura, "[Txt]", &cbSeccao))
            return CORTE_FEITO;
        cNivel = *lpLeitura->StrTmp2;
        lpServ->Nivel = cNivel >= '0' && cNivel <= '9' ? cNivel - '0' : 0;
        r1 += cbSeccao + SALTO_MARCA;
        AbreSeccao(lpLeitura);

        if (!FechaSeccao(lpLeitura, "[Cnt]", &cbSeccao))
            return CORTE_FEITO;
        if (!GuardaTexto(&lpServ->hGblTexto, lpLeitura->StrTmp2, cbSeccao - 2, cbSeccao - 1))
            return CORTE_SEM_MEMORIA;
        r1 += cbSeccao + SALTO_MARCA;
        AbreSeccao(lpLeitura);

        // The contact runs up to the next record, less its CR LF and the
        // empty line. At the end of a full chunk it may go on beyond it.
        lpLeitura->StrTmp1 = ProcuraMarca(lpLeitura, lpLeitura->StrTmp2, "[Ser]");
        cbSeccao = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
        r1 += cbSeccao;
        if (*lpLeitura->StrTmp1 == '\0' && BlocoCheio(lpLeitura))
            return CORTE_FEITO;
        if (!GuardaTexto(&lpServ->hGblCont, lpLeitura->StrTmp2, cbSeccao - 4, cbSeccao - 3))
            return CORTE_SEM_MEMORIA;

        lpLeitura->TotRead -= r1;
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        if (!CresceArray(lpLeitura))
            return CORTE_SEM_MEMORIA;
    }
}

int ReadServ(void)
{
    char Str[BLOCO_SERV + 5];
    LEITURA Leitura = {};

    Leitura.lpszFicheiro = "serv.txt";
    Leitura.Str = Str;
    Leitura.cbBloco = BLOCO_SERV;
    Leitura.cbRegisto = sizeof(SERV);
    Leitura.lphGbl = &hGblServ;
    Leitura.lpnum = &numserv;
    Leitura.lpszNaoExiste = "O ficheiro SERV.TXT n\xE3o existe ou est\xE1 corrompido!";
    Leitura.lpszErroLeitura = "Erro na leitura do ficheiro SERV.TXT!";
    Leitura.lpszSemMemoria = "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Servi\xE7os!";
    Leitura.Corta = CortaServ;
    return LeFicheiro(&Leitura);
}
