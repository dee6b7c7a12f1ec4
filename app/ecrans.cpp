// Screen switching: the commands of the navigation bar and the teardown and
// building of each screen's controls.
#include "app/quilvar.h"
#include "catalogue/catalogue.h"
#include "screens/ajuda.h"
#include "screens/barras.h"
#include "screens/bases.h"
#include "screens/cursor.h"
#include "screens/ligacoes.h"
#include "screens/principal.h"
#include "screens/servicos.h"

// Controls destroyed when each screen is left, in order; 0 ends a list.
static const int ControlosPrincipal[] = {ID_INICIO, ID_SCR_INICIO, 0};
// The databases screen's panes are those of its fields (PaineisBd).
static const int ControlosBd[] = {ID_TOP, ID_PRE, ID_LIS, ID_NEX, ID_BOT, ID_TEM, 0};
static const int ControlosLigacoes[] = {ID_SCR_LIGA, 0};
// Holds the ids that ConstroiServicos creates. A control added there needs its id here too, or it
// outlives the screen.
static const int ControlosServicos[] = {ID_SERV_LISTA, ID_SERV_CONT, ID_SCR_CONT,
                                        ID_SERV_TEXTO, ID_SCR_TEXTO, 0};
// Holds just the terminator, so Desmonta's loop runs zero times and needs no test for a missing
// list.
static const int SemControlos[] = {0};

// Only the horizontal place varies between these buttons; ConstroiBd gives them all the same top
// and height.
struct BotaoBd {
    int id;
    int x, largura;
};

static const BotaoBd BotoesBd[] = {
    {ID_TOP, 43, 32},  {ID_PRE, 81, 28},  {ID_LIS, 115, 44},
    {ID_NEX, 165, 28}, {ID_BOT, 199, 32}, {ID_TEM, 238, 44},
};

// The pane is disabled as well as read-only, so it takes neither mouse nor focus. The id passed as
// the menu handle is what GetDlgItem later finds it by.
static HWND CriaPainel(HWND hWnd, int id, int x, int y, int largura, int altura)
{
    HWND hPainel = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | ES_READONLY,
                                x, y, largura, altura, hWnd, (HMENU)id, hInst, NULL);
    SendMessage(hPainel, WM_SETFONT, hFont, 0);
    return hPainel;
}

static HWND CriaBarraScroll(HWND hWnd, int id, int x, int y, int largura, int altura)
{
    return CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, x, y, largura, altura, hWnd,
                        (HMENU)id, hInst, NULL);
}

static void ConstroiPrincipal(HWND hWnd)
{
    CriaPainel(hWnd, ID_INICIO, 23, 83, 383, 213);
    // On failure hWnd may already be destroyed, so no scroll bar is created on it;
    // ComandoNavegacao tests for the same case.
    if (!LeInicio(hWnd))
        return;
    CriaBarraScroll(hWnd, ID_SCR_INICIO, 407, 83, 17, 213);
    AjustaBarraScroll(hWnd, ID_INICIO, ID_SCR_INICIO);
}

static void ConstroiBd(HWND hWnd)
{
    for (const BotaoBd& b : BotoesBd) {
        DWORD estilo = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
        if (!BotaoActivo(b.id))
            estilo |= WS_DISABLED;
        CreateWindow("BUTTON", "", estilo, b.x, 391, b.largura, 31, hWnd, (HMENU)b.id, hInst, NULL);
    }
    // An id of 0 marks a field without a pane; Desmonta skips the same entries.
    for (const Painel& p : PaineisBd)
        if (p.id)
            CriaPainel(hWnd, p.id, p.x, p.y, p.largura, p.altura);
    Act_Bd(hWnd);
}

static void ConstroiLigacoes(HWND hWnd)
{
    // The bar's left edge, 580, is X_LIGA_FIM of disposicao.h: the two must change together.
    IniciaBarraLigacoes(CriaBarraScroll(hWnd, ID_SCR_LIGA, 580, 96, 17, 200));
}

static void ConstroiServicos(HWND hWnd)
{
    HWND hLista = CreateWindow(
        "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
        27, 101, 275, 101, hWnd, (HMENU)ID_SERV_LISTA, hInst, NULL);
    SendMessage(hLista, WM_SETFONT, hFont, 0);
    EncheServicos(hLista);

    CriaPainel(hWnd, ID_SERV_CONT, 28, 239, 258, 181);
    CriaBarraScroll(hWnd, ID_SCR_CONT, 286, 238, 17, 182);
    AjustaBarraScroll(hWnd, ID_SERV_CONT, ID_SCR_CONT);
    CriaPainel(hWnd, ID_SERV_TEXTO, 320, 101, 275, 319);
    CriaBarraScroll(hWnd, ID_SCR_TEXTO, 597, 100, 17, 320);
    AjustaBarraScroll(hWnd, ID_SERV_TEXTO, ID_SCR_TEXTO);

    // Plays the notification of a changed selection, with the code in the high word of lParam.
    // SendMessage handles it before returning, so it comes last, when the list, panes and bars all
    // exist.
    SendMessage(hWnd, WM_COMMAND, ID_SERV_LISTA, MAKELPARAM(0, LBN_SELCHANGE));
}

// This and the next two functions only give painters that need no window the signature of the
// Pinta field.
static void PintaPrincipalEm(HWND, HDC hdc)
{
    PintaPrincipal(hdc);
}

static void PintaBdEm(HWND, HDC hdc)
{
    PintaBd(hdc);
}

static void PintaAjudaEm(HWND, HDC hdc)
{
    PintaAjuda(hdc);
}

// Each screen, indexed by screen number: its navigation button, the window
// that takes the focus on entry (0: the main window itself), the controls
// destroyed when it is left (and the panes of the fields of a record, when
// it shows one), what builds them (none: a painted screen) and what paints
// its part of the window.
struct DadosEcran {
    int botao;
    int foco;
    const int* controlos;
    const Painel* paineis;
    void (*Constroi)(HWND hWnd);
    void (*Pinta)(HWND hWnd, HDC hdc);
};

// Row 0 stands for no screen and keeps the other rows at their screen numbers. No row names its
// own button as focus, since Monta has just disabled that one.
static const DadosEcran Ecrans[] = {
    {0, 0, SemControlos, NULL, NULL, NULL},
    {ID_PRINCIPAL, ID_SERVICOS, ControlosPrincipal, NULL, ConstroiPrincipal, PintaPrincipalEm},
    {ID_BASES, ID_AJUDA, ControlosBd, PaineisBd, ConstroiBd, PintaBdEm},
    {ID_LIGACOES, ID_BASES, ControlosLigacoes, NULL, ConstroiLigacoes, PintaLigacoes},
    {ID_SERVICOS, ID_LIGACOES, ControlosServicos, NULL, ConstroiServicos, PintaServicos},
    {ID_AJUDA, 0, SemControlos, NULL, NULL, PintaAjudaEm},
};

#define NUM_ECRANS (sizeof(Ecrans) / sizeof(Ecrans[0]))

static BOOL EcranValido(WORD n)
{
    return n >= ECRAN_PRINCIPAL && n < NUM_ECRANS;
}

static void Desmonta(HWND hWnd, WORD OldCtl)
{
    EnableWindow(GetDlgItem(hWnd, Ecrans[OldCtl].botao), TRUE);
    for (const int* id = Ecrans[OldCtl].controlos; *id; id++)
        DestroyWindow(GetDlgItem(hWnd, *id));
    // The table carries no length, so NUM_CAMPOS_BD must not exceed its number of entries.
    if (Ecrans[OldCtl].paineis)
        for (int i = 0; i < NUM_CAMPOS_BD; i++)
            if (Ecrans[OldCtl].paineis[i].id)
                DestroyWindow(GetDlgItem(hWnd, Ecrans[OldCtl].paineis[i].id));
}

static void Monta(HWND hWnd, WORD NewCtl)
{
    const DadosEcran* e = &Ecrans[NewCtl];

    // The button of the screen shown stays disabled until Desmonta enables it again on leaving.
    EnableWindow(GetDlgItem(hWnd, e->botao), FALSE);
    if (e->foco) {
        HWND hFoco = GetDlgItem(hWnd, e->foco);
        SetFocus(hFoco);
        InvalidateRect(hFoco, NULL, FALSE);
    } else {
        SetFocus(hWnd);
    }
    if (e->Constroi)
        e->Constroi(hWnd);
}

// The old screen goes first because both numbers may be equal, as when VaiParaLugar rebuilds the
// databases screen. The controls are then destroyed before others with the same ids are created,
// and the button is enabled and then disabled, ending disabled as it should.
void ActualizaCtl(HWND hWnd, WORD NewCtl, WORD OldCtl)
{
    if (EcranValido(OldCtl))
        Desmonta(hWnd, OldCtl);
    if (EcranValido(NewCtl))
        Monta(hWnd, NewCtl);
}

BOOL BotaoDeNavegacao(WPARAM id)
{
    // The exit button opens no screen and has no row in Ecrans, so it is tested apart.
    if (id == ID_SAIR)
        return TRUE;
    // Starting after row 0 keeps an id of 0 from matching that row's empty button.
    for (WORD n = ECRAN_PRINCIPAL; n < NUM_ECRANS; n++)
        if (Ecrans[n].botao == (int)id)
            return TRUE;
    return FALSE;
}

void PintaEcran(HWND hWnd, HDC hdc)
{
    if (EcranValido(Ecran) && Ecrans[Ecran].Pinta)
        Ecrans[Ecran].Pinta(hWnd, hdc);
}

void ComandoNavegacao(HWND hWnd, WPARAM id)
{
    RECT r;
    WORD novo = 0;

    if (id == ID_SAIR) {
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return;
    }
    // An id that belongs to no row leaves novo at 0, and the command is ignored.
    for (WORD n = ECRAN_PRINCIPAL; n < NUM_ECRANS; n++)
        if (Ecrans[n].botao == (int)id)
            novo = n;
    if (!novo)
        return;

    // Ecran keeps the old number until the new screen is built, so messages sent during the
    // building, such as the list notification of ConstroiServicos, are handled while it still
    // names the screen being left.
    ActualizaCtl(hWnd, novo, Ecran);
    // A welcome text that could not be read has destroyed the window.
    if (!IsWindow(hWnd))
        return;
    Ecran = novo;
    // TRUE erases the background too: what a screen painted straight on the window does not go
    // away with its controls.
    SetRect(&r, 12, 44, 628, 432);
    InvalidateRect(hWnd, &r, TRUE);
}
