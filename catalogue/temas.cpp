// lstbds.txt: blocks of lines, each a theme line "[name]", the names of the
// theme's databases and a closing line, normally empty.

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"

#define BLOCO_TEMA 1000

// Lines a chunk can hold: each takes at least its CR and the byte after it.
#define LINHAS_BLOCO (BLOCO_TEMA / 2 + 1)

// The TEMABD array while a chunk is cut: locked from the start of the chunk
// to its end (NULL while it is not), and the entries it holds.
static LPTEMABD lpTemaBd;
static LONG nEntradas;

// The names the chunk before stored of the block it ended in, which the next
// chunk reads again from the block's start: its first nFeitos lines, in the
// theme record iTemaFeito. They are not stored a second time.
static LONG iTemaFeito;
static LONG nFeitos;

// Room for the entries 0 to nPreciso - 1: the array is unlocked, grown and
// locked again. FALSE when that fails, the array then unlocked.
static BOOL CresceTemaBd(LONG nPreciso)
{
    uint64_t cbPreciso = (uint64_t)nPreciso * sizeof(TEMABD);
    HGLOBAL hGbl;

    if (nPreciso <= nEntradas)
        return TRUE;
    if (lpTemaBd)
        GlobalUnlock(hGblTemaBd);
    lpTemaBd = NULL;
    if (cbPreciso > 0xFFFFFFFFu)
        return FALSE;
    if (hGblTemaBd == 0) {
        hGblTemaBd = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)cbPreciso);
        if (!hGblTemaBd)
            return FALSE;
    } else {
        hGbl = GlobalReAlloc(hGblTemaBd, (DWORD)cbPreciso, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!hGbl)
            return FALSE;
        hGblTemaBd = hGbl;
    }
    nEntradas = nPreciso;
    lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    return lpTemaBd != NULL;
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

static int CortaBlocos(LPLEITURA lpLeitura)
{
    LPSTR lpCR[LINHAS_BLOCO];

    for (;;) {
        LPTEMA lpTema = (LPTEMA)lpLeitura->lpArray + numtema;
        LPSTR lpCorpo, p, q;
        BOOL bFimDados = FALSE, bLinhaAberta = FALSE;
        LONG r1, r2, cbLinha, nLinhas = 0, nGuardados, i;
        VARRIMENTO v;

        // The theme line, cut to fit Tema.
        lpLeitura->StrTmp2 = lpLeitura->StrTmp1;
        IniciaVarrimento(&v, lpLeitura, lpLeitura->StrTmp2, '\r');
        lpLeitura->StrTmp1 = ProximoCandidato(&v);
        if (*lpLeitura->StrTmp1 == '\0')
            return CORTE_FEITO;
        cbLinha = (LONG)(lpLeitura->StrTmp1 - lpLeitura->StrTmp2);
        CopiaCampo(lpTema->Tema, (int)sizeof(lpTema->Tema), lpLeitura->StrTmp2, cbLinha);
        r1 = cbLinha + 2;
        lpCorpo = p = lpLeitura->StrTmp1 + 2;

        // The body up to the next line that begins with "[": the CR of each
        // line the chunk holds whole. The byte after a CR is its LF, even
        // when it is a CR itself.
        for (;;) {
            do
                q = ProximoCandidato(&v);
            while (q < p);
            if (*q == '\0') {
                bFimDados = bLinhaAberta = TRUE;
                break;
            }
            lpCR[nLinhas++] = q;
            p = q + 2;
            if (*p == '[' || *p == '\0') {
                bFimDados = *p == '\0';
                break;
            }
        }

        // The names, then the closing line, which the next block's first
        // name replaces. A line the data ends in is counted but not stored.
        lpTema->First = numtema == 0 ? 0 : lpTema[-1].First + lpTema[-1].Num;
        lpTema->Num = nLinhas == 0 ? 0 : bLinhaAberta ? nLinhas : nLinhas - 1;
        nGuardados = iTemaFeito == numtema ? nFeitos : 0;
        if (nLinhas > 0 && !CresceTemaBd(lpTema->First + nLinhas))
            return CORTE_SEM_MEMORIA;
        for (i = nGuardados; i < nLinhas; i++) {
            LPSTR lpLinha = i == 0 ? lpCorpo : lpCR[i - 1] + 2;
            if (!GuardaNome(lpTema->First + i, lpLinha, (LONG)(lpCR[i] - lpLinha)))
                return CORTE_SEM_MEMORIA;
        }
        r2 = nLinhas == 0 ? 0 : (LONG)(lpCR[nLinhas - 1] + 2 - lpCorpo);
        lpLeitura->StrTmp1 = nLinhas == 0 ? lpCorpo : lpCR[nLinhas - 1] + 2;

        // A block that reaches the end of a full chunk may go on beyond it:
        // the next chunk reads it again from its start.
        if (bFimDados && BlocoCheio(lpLeitura)) {
            iTemaFeito = numtema;
            nFeitos = nLinhas;
            return CORTE_FEITO;
        }
        lpLeitura->TotRead -= r1 + r2;
        if (bFimDados)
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
    nEntradas = (LONG)(GlobalSize(hGblTemaBd) / sizeof(TEMABD));
    iTemaFeito = -1;
    nFeitos = 0;
    if (!LeFicheiro(&Leitura))
        return 0;
    GlobalTrim(hGblTemaBd);
    return 1;
}
