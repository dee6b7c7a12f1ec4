// Keyboard navigation: each release of Tab moves the focus to the next control
// of the screen's cycle, Shift+Tab to the previous one, skipping disabled
// buttons. The main window sees every key release, as the message loop sends
// it a copy of those meant for its controls.
#include "app/quilvar.h"

// One step of a cycle: from the focused control to `destino`, or to
// `alternativa` when that is not 0 and `destino` is disabled. A `destino` of 0
// goes by the screen shown instead.
struct Passo {
    int foco;
    int destino;
    int alternativa;
};

// Where the step by screen goes, indexed by Ecran; 0 leaves the focus.
struct PassoEcran {
    int destino;
    int alternativa;
};

static const Passo Seguinte[] = {
    {ID_PRINCIPAL, ID_SERVICOS, ID_LIGACOES},
    {ID_SERVICOS, ID_LIGACOES, ID_BASES},
    {ID_LIGACOES, ID_BASES, ID_AJUDA},
    {ID_BASES, ID_AJUDA, ID_SAIR},
    {ID_AJUDA, ID_SAIR, 0},
    {ID_SAIR, 0, 0},
    {ID_SCR_INICIO, ID_SERVICOS, 0},
    {ID_TOP, ID_PRE, 0},
    {ID_PRE, ID_LIS, 0},
    {ID_LIS, ID_NEX, ID_TEM},
    {ID_NEX, ID_BOT, 0},
    {ID_BOT, ID_TEM, 0},
    {ID_TEM, ID_PRINCIPAL, 0},
    {ID_SCR_LIGA, ID_PRINCIPAL, 0},
    {ID_SERV_LISTA, ID_SCR_CONT, 0},
    {ID_SCR_CONT, ID_SCR_TEXTO, 0},
    {ID_SCR_TEXTO, ID_PRINCIPAL, 0},
};

static const PassoEcran SeguinteSair[] = {
    {0, 0}, {ID_SCR_INICIO, 0}, {ID_TOP, ID_LIS}, {ID_SCR_LIGA, 0}, {ID_SERV_LISTA, 0}, {ID_PRINCIPAL, 0},
};

static const Passo Anterior[] = {
    {ID_PRINCIPAL, 0, 0},
    {ID_SERVICOS, ID_PRINCIPAL, ID_SCR_INICIO},
    {ID_LIGACOES, ID_SERVICOS, ID_PRINCIPAL},
    {ID_BASES, ID_LIGACOES, ID_SERVICOS},
    {ID_AJUDA, ID_BASES, ID_LIGACOES},
    {ID_SAIR, ID_AJUDA, ID_BASES},
    {ID_SCR_INICIO, ID_SAIR, 0},
    {ID_TOP, ID_SAIR, 0},
    {ID_PRE, ID_TOP, 0},
    {ID_LIS, ID_PRE, ID_SAIR},
    {ID_NEX, ID_LIS, 0},
    {ID_BOT, ID_NEX, 0},
    {ID_TEM, ID_BOT, ID_LIS},
    {ID_SCR_LIGA, ID_SAIR, 0},
    {ID_SERV_LISTA, ID_SAIR, 0},
    {ID_SCR_CONT, ID_SERV_LISTA, 0},
    {ID_SCR_TEXTO, ID_SCR_CONT, 0},
};

static const PassoEcran AnteriorPrincipal[] = {
    {0, 0}, {ID_SCR_INICIO, 0}, {ID_TEM, 0}, {ID_SCR_LIGA, 0}, {ID_SCR_TEXTO, 0}, {ID_SAIR, 0},
};

// The control a step goes to: the destination, or the alternative when the
// destination is disabled.
static int Escolhe(HWND hWnd, int destino, int alternativa)
{
    if (alternativa && !IsWindowEnabled(GetDlgItem(hWnd, destino)))
        return alternativa;
    return destino;
}

// The control after `foco` in a table, with the step by screen (a table of
// nEcrans entries, one for each screen number) for the entry whose
// destination is 0; 0 when the focus does not move.
static int Destino(HWND hWnd, int foco, const Passo* tabela, int n, const PassoEcran* porEcran, int nEcrans)
{
    for (int i = 0; i < n; i++) {
        if (tabela[i].foco != foco)
            continue;
        if (tabela[i].destino)
            return Escolhe(hWnd, tabela[i].destino, tabela[i].alternativa);
        if (Ecran < ECRAN_PRINCIPAL || Ecran >= nEcrans || !porEcran[Ecran].destino)
            return 0;
        return Escolhe(hWnd, porEcran[Ecran].destino, porEcran[Ecran].alternativa);
    }
    return 0;
}

void TeclaLargada(HWND hWnd, WPARAM tecla)
{
    int destino;

    if (tecla != VK_TAB)
        return;
    if (GetFocus() == hWnd)
        destino = Escolhe(hWnd, ID_PRINCIPAL, ID_SERVICOS);
    else if (GetKeyState(VK_SHIFT) < 0)
        destino = Destino(hWnd, GetDlgCtrlID(GetFocus()), Anterior, sizeof(Anterior) / sizeof(Anterior[0]),
                          AnteriorPrincipal, sizeof(AnteriorPrincipal) / sizeof(AnteriorPrincipal[0]));
    else
        destino = Destino(hWnd, GetDlgCtrlID(GetFocus()), Seguinte, sizeof(Seguinte) / sizeof(Seguinte[0]),
                          SeguinteSair, sizeof(SeguinteSair) / sizeof(SeguinteSair[0]));
    if (destino)
        SetFocus(GetDlgItem(hWnd, destino));
    InvalidateRect(GetFocus(), NULL, FALSE);
}
