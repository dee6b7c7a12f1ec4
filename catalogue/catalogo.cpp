// The store: the arrays and counters of the catalogue, its load sequence and
// its release sequence.

#include "catalogue/catalogue.h"

HGLOBAL hGblLiga;
HGLOBAL hGblTema;
HGLOBAL hGblTemaBd;
HGLOBAL hGblBd;
HGLOBAL hGblServ;

LONG numlig;
LONG numtema;
LONG numbd;
LONG numserv;

static LPCSTR lpszFalhado = "";

LPCSTR FicheiroFalhado(void)
{
    return lpszFalhado;
}

void AnotaFalha(LPCSTR lpszFicheiro)
{
    lpszFalhado = lpszFicheiro;
}

int LoadCatalogue(void)
{
    lpszFalhado = "";
    hGblServ = 0;
    hGblBd = 0;
    hGblTemaBd = 0;
    hGblTema = 0;
    hGblLiga = 0;
    numserv = 0;
    numbd = 0;
    numtema = 0;
    numlig = 0;

    // The load sequence names the file whose reader failed: the readers
    // themselves know nothing of the sequence.
    static const struct {
        int (*Le)(void);
        LPCSTR lpszFicheiro;
    } Leitores[] = {
        {ReadServ, "serv.txt"}, {ReadBd, "ltbds.txt"}, {ReadLiga, "Lig_Int.txt"}, {ReadTema, "lstbds.txt"}};
    for (const auto& leitor : Leitores)
        if (!leitor.Le()) {
            lpszFalhado = leitor.lpszFicheiro;
            return 0;
        }
    return 1;
}

static void LibertaTexto(HGLOBAL hGbl)
{
    if (hGbl)
        GlobalFree(hGbl);
}

void ReleaseCatalogue(void)
{
    LONG i;

    if (hGblLiga)
        GlobalFree(hGblLiga);

    if (hGblTema) {
        if (hGblTemaBd) {
            // Every entry the array holds: on a complete load those up to
            // First + Num of the last theme; after a load that failed while a
            // block was cut again, also the names beyond the one it reached.
            LONG nEntradas = (LONG)(GlobalSize(hGblTemaBd) / sizeof(TEMABD));
            LPTEMABD lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
            if (lpTemaBd)
                for (i = 0; i < nEntradas; i++)
                    LibertaTexto(lpTemaBd[i].hGblBd);
            GlobalUnlock(hGblTemaBd);
            GlobalFree(hGblTemaBd);
        }
        GlobalFree(hGblTema);
    }

    if (hGblBd) {
        LPBD lpBd = (LPBD)GlobalLock(hGblBd);
        if (lpBd)
            for (i = 0; i <= numbd; i++)
                for (HGLOBAL BD::*membro : MembrosBd)
                    LibertaTexto(lpBd[i].*membro);
        GlobalUnlock(hGblBd);
        GlobalFree(hGblBd);
    }

    if (hGblServ) {
        LPSERV lpServ = (LPSERV)GlobalLock(hGblServ);
        if (lpServ)
            for (i = 0; i <= numserv; i++) {
                LibertaTexto(lpServ[i].hGblN1);
                LibertaTexto(lpServ[i].hGblN2);
                LibertaTexto(lpServ[i].hGblTexto);
                LibertaTexto(lpServ[i].hGblCont);
            }
        GlobalUnlock(hGblServ);
        GlobalFree(hGblServ);
    }
}
