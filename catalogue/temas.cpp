// lstbds.txt: blocks of lines, each a theme line "[name]", the names of the
// theme's databases and a closing line, normally empty.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_TEMA 1000

// Lines a chunk can hold: each takes at least its CR and the byte after it.
#define LINHAS_BLOCO (BLOCO_TEMA / 2 + 1)

// The TEMABD array while the file is read: locked from the start of a chunk
// to its end (NULL while it is not), the entries it is grown to and those it
// has room for, reserved ahead so that it is reallocated only now and then.
static LPTEMABD lpTemaBd;
static LONG nEntradas;
static LONG nReservadas;

// The names the chunk before stored of the block it ended in, which the next
// chunk reads again from the block's start: its first nFeitos lines, in the
// theme record iTemaFeito. They are not stored a second time.
static LONG iTemaFeito;
static LONG nFeitos;

// One theme block as the chunk holds it.
typedef struct tagBLOCO {
    LPSTR lpCorpo;             // the line after the theme line
    LPSTR lpCR[LINHAS_BLOCO];  // the CR of each line of the body held whole
    LONG nLinhas;
    BOOL bFimDados;     // the data ends inside the block or right after it
    BOOL bLinhaAberta;  // the data ends inside a line, not counted in nLinhas
} BLOCO;

// Room for the entries 0 to nPreciso - 1: the array is unlocked, given the
// room of RESERVA_BYTES more at least, and locked again. FALSE when that
// fails, the array then unlocked.
static BOOL CresceTemaBd(LONG nPreciso)
{
    uint64_t nNovo = (uint64_t)nReservadas + RESERVA_BYTES / sizeof(TEMABD);
    HGLOBAL hGbl;

    if (nPreciso <= nEntradas)
        return TRUE;
    if (nPreciso <= nReservadas) {
        nEntradas = nPreciso;
        return TRUE;
    }
    if (lpTemaBd)
        GlobalUnlock(hGblTemaBd);
    lpTemaBd = NULL;
    if (nNovo < (uint64_t)nPreciso || nNovo * sizeof(TEMABD) > 0xFFFFFFFFu)
        nNovo = (uint64_t)nPreciso;
    if (nNovo * sizeof(TEMABD) > 0xFFFFFFFFu)
        return FALSE;
    if (hGblTemaBd == 0) {
        hGblTemaBd = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)(nNovo * sizeof(TEMABD)));
        if (!hGblTemaBd)
            return FALSE;
    } else {
        hGbl = GlobalReAlloc(hGblTemaBd, (DWORD)(nNovo * sizeof(TEMABD)), GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!hGbl)
            return FALSE;
        hGblTemaBd = hGbl;
    }
    nReservadas = (LONG)nNovo;
    nEntradas = nPreciso;
    lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    return lpTemaBd != NULL;
}

// Gives back the room reserved beyond the entries the array was grown to.
// FALSE when that fails.
static BOOL AcertaTemaBd(void)
{
    if (!hGblTemaBd)
        return TRUE;
    if (nReservadas > nEntradas &&
        !GlobalReAlloc(hGblTemaBd, (DWORD)nEntradas * sizeof(TEMABD), GMEM_MOVEABLE | GMEM_ZEROINIT))
        return FALSE;
    nReservadas = nEntradas;
    GlobalTrim(hGblTemaBd);
    return TRUE;
}

// Stores a name in the TEMABD entry iEntrada. The entry after a block's names
// holds its closing line, whose block is resized for the next block's first
// name.
static BOOL GuardaNome(LONG iEntrada, LPCSTR lpszNome, LONG cbNome)
{
    HGLOBAL hGbl = lpTemaBd[iEntrada].hGblBd;
    LPSTR lpNome;

    if (hGbl == 0) {
        lpTemaBd[iEntrada].hGblBd =
            GlobalAllocCopy(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)cbNome + 2, lpszNome, (DWORD)cbNome);
        return lpTemaBd[iEntrada].hGblBd != 0;
    }
    hGbl = GlobalReAlloc(hGbl, (DWORD)cbNome + 2, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!hGbl)
        return FALSE;
    lpTemaBd[iEntrada].hGblBd = hGbl;
    lpNome = (LPSTR)GlobalLock(hGbl);
    if (!lpNome)
        return FALSE;
    CopiaCampo(lpNome, (int)cbNome + 1, lpszNome, cbNome);
    GlobalUnlock(hGbl);
    return TRUE;
}

// The theme line at StrTmp1, cut to fit Tema; the body starts after its
// CR LF. FALSE when the data ends first.
static BOOL CortaLinhaTema(LPLEITURA lpLeitura, VARRIMENTO* v, LPTEMA lpTema, BLOCO* lpBloco)
{
    lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
    IniciaVarrimento(v, lpLeitura, lpLeitura->StrTmp2, '\r');
    lpLeitura->StrTmp1 = ProximoCandidato(v);
    if (*lpLeitura->StrTmp1 == '\0')
        return FALSE;
    CopiaCampo(lpTema->Tema, (int)sizeof(lpTema->Tema), lpLeitura->StrTmp2,
               (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2));
    lpBloco->lpCorpo = lpLeitura->StrTmp1 + 2;
    return TRUE;
}

// The body up to the next line that begins with "[": the CR of each line the
// chunk holds whole. The byte after a CR is its LF, even when it is a CR
// itself.
static void CortaCorpo(VARRIMENTO* v, BLOCO* lpBloco)
{
    LPSTR p = lpBloco->lpCorpo, q;

    lpBloco->nLinhas = 0;
    lpBloco->bFimDados = lpBloco->bLinhaAberta = FALSE;
    for (;;) {
        do
            q = ProximoCandidato(v);
        while (q < p);
        if (*q == '\0') {
            lpBloco->bFimDados = lpBloco->bLinhaAberta = TRUE;
            return;
        }
        lpBloco->lpCR[lpBloco->nLinhas++] = q;
        p = q + 2;
        if (*p == '[' || *p == '\0') {
            lpBloco->bFimDados = *p == '\0';
            return;
        }
    }
}

// The byte after the block: past the CR LF of its last whole line.
static LPSTR FimDoBloco(const BLOCO* lpBloco)
{
    return lpBloco->nLinhas == 0 ? lpBloco->lpCorpo : lpBloco->lpCR[lpBloco->nLinhas - 1] + 2;
}

// The theme's place in TEMABD and the names of its body, then the closing
// line, which the next block's first name replaces. A line the data ends in
// is counted but not stored; names the chunk before stored are not stored
// again.
static BOOL GuardaNomes(LPTEMA lpTema, const BLOCO* lpBloco)
{
    LONG nLinhas = lpBloco->nLinhas;
    LONG i;

    lpTema->First = numtema == 0 ? 0 : lpTema[-1].First + lpTema[-1].Num;
    lpTema->Num = nLinhas == 0 ? 0 : lpBloco->bLinhaAberta ? nLinhas : nLinhas - 1;
    if (nLinhas > 0 && !CresceTemaBd(lpTema->First + nLinhas))
        return FALSE;
    for (i = iTemaFeito == numtema ? nFeitos : 0; i < nLinhas; i++) {
        LPSTR lpLinha = i == 0 ? lpBloco->lpCorpo : lpBloco->lpCR[i - 1] + 2;
        if (!GuardaNome(lpTema->First + i, lpLinha, (LONG)(lpBloco->lpCR[i] - lpLinha)))
            return FALSE;
    }
    return TRUE;
}

static int CortaBlocos(LPLEITURA lpLeitura)
{
    BLOCO Bloco;

    for (;;) {
        LPTEMA lpTema = (LPTEMA)lpLeitura->lpArray + numtema;
        LPSTR lpInicio = lpLeitura->StrTmp1;
        VARRIMENTO v;

        if (!CortaLinhaTema(lpLeitura, &v, lpTema, &Bloco))
            return CORTE_FEITO;
        CortaCorpo(&v, &Bloco);
        if (!GuardaNomes(lpTema, &Bloco))
            return CORTE_SEM_MEMORIA;
        lpLeitura->StrTmp1 = FimDoBloco(&Bloco);

        // A block that reaches the end of a full chunk may go on beyond it:
        // the next chunk reads it again from its start.
        if (Bloco.bFimDados && BlocoCheio(lpLeitura)) {
            iTemaFeito = numtema;
            nFeitos = Bloco.nLinhas;
            return CORTE_FEITO;
        }
        lpLeitura->TotRead -= (LONG)(lpLeitura->StrTmp1 - lpInicio);
        if (Bloco.bFimDados)
            return CORTE_FEITO;
        if (!CresceArray(lpLeitura))
            return CORTE_SEM_MEMORIA;
    }
}

static int CortaTema(LPLEITURA lpLeitura)
{
    int iCorte;

    if (hGblTemaBd) {
        lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
        if (!lpTemaBd)
            return CORTE_SEM_MEMORIA;
    }
    iCorte = CortaBlocos(lpLeitura);
    if (lpTemaBd)
        GlobalUnlock(hGblTemaBd);
    lpTemaBd = NULL;
    return iCorte;
}

int ReadTema(void)
{
    char Str[BLOCO_TEMA + 5];
    LEITURA Leitura = {};
    int iLido;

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
    lpTemaBd = NULL;
    nEntradas = nReservadas = (LONG)(GlobalSize(hGblTemaBd) / sizeof(TEMABD));
    iTemaFeito = -1;
    nFeitos = 0;
    iLido = LeFicheiro(&Leitura);
    if (!AcertaTemaBd())
        return iLido ? FaltaDeMemoria(&Leitura) : 0;
    return iLido;
}
