/*
 * Moves the cursor through the selection and records, as a list of actions, how the buttons and
 * panes must follow. ComandoCursor empties the list, refuses a command whose button is disabled
 * and passes the others to a move or a dialog action. The moves touch just the buttons whose state
 * changes, while AceitaLista and AceitaTema set both pairs anew after a pick.
 */
#include "screens/cursor.h"

#include "catalogue/catalogue.h"
#include "resources/identificadores.h"

LONG Tema_Act;
LONG Bd_Pos;
LONG Bd_Last;

static void Junta(LPACCOES lpAccoes, int tipo, int id)
{
    // The longest list has six entries: stepping back from 1 to 0 in a selection of two gives two
    // enables, two disables, the focus and the refresh.
    if (lpAccoes->num < MAX_ACCOES) {
        lpAccoes->lista[lpAccoes->num].tipo = tipo;
        lpAccoes->lista[lpAccoes->num].id = id;
        lpAccoes->num++;
    }
}

// Two buttons that change together, the first named first.
static void Par(LPACCOES lpAccoes, BOOL activa, int id1, int id2)
{
    Junta(lpAccoes, activa ? ACCAO_ACTIVA : ACCAO_DESACTIVA, id1);
    Junta(lpAccoes, activa ? ACCAO_ACTIVA : ACCAO_DESACTIVA, id2);
}

LONG UltimaPosicao(LONG tema)
{
    LPTEMA lpTema;
    LONG ultima;

    if (tema == 0)
        return numbd;
    lpTema = (LPTEMA)GlobalLock(hGblTema);
    if (!lpTema)
        return -1;
    // A theme of 0 databases gives -1, which leaves both pairs of buttons disabled at position 0.
    ultima = lpTema[tema - 1].Num - 1;
    GlobalUnlock(hGblTema);
    return ultima;
}

BOOL BotaoActivo(int id)
{
    switch (id) {
    case ID_TOP:
    case ID_PRE:
        return Bd_Pos > 0;
    case ID_NEX:
    case ID_BOT:
        return Bd_Pos < Bd_Last;
    default:
        return TRUE;
    }
}

static void Primeiro(LPACCOES lpAccoes)
{
    // Tested before the position changes: the forward buttons are disabled at the last position,
    // so they need enabling when the cursor leaves it.
    if (Bd_Pos == Bd_Last)
        Par(lpAccoes, TRUE, ID_NEX, ID_BOT);
    Bd_Pos = 0;
    Par(lpAccoes, FALSE, ID_PRE, ID_TOP);
    Junta(lpAccoes, ACCAO_FOCO, ID_NEX);
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}

static void Anterior(LPACCOES lpAccoes)
{
    if (Bd_Pos == Bd_Last)
        Par(lpAccoes, TRUE, ID_NEX, ID_BOT);
    Bd_Pos--;
    if (Bd_Pos == 0) {
        Par(lpAccoes, FALSE, ID_PRE, ID_TOP);
        Junta(lpAccoes, ACCAO_FOCO, ID_NEX);
    }
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}

static void Seguinte(LPACCOES lpAccoes)
{
    Bd_Pos++;
    // With two records, going from 0 to 1 meets this test and the next: the back pair is enabled
    // first, so that ID_PRE can then take the focus.
    if (Bd_Pos == 1)
        Par(lpAccoes, TRUE, ID_PRE, ID_TOP);
    if (Bd_Pos == Bd_Last) {
        Par(lpAccoes, FALSE, ID_NEX, ID_BOT);
        Junta(lpAccoes, ACCAO_FOCO, ID_PRE);
    }
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}

static void Ultimo(LPACCOES lpAccoes)
{
    if (Bd_Pos == 0)
        Par(lpAccoes, TRUE, ID_PRE, ID_TOP);
    Bd_Pos = Bd_Last;
    Par(lpAccoes, FALSE, ID_NEX, ID_BOT);
    Junta(lpAccoes, ACCAO_FOCO, ID_PRE);
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}

void ComandoCursor(int id, LPACCOES lpAccoes)
{
    lpAccoes->num = 0;
    // A move runs only while its button is enabled, so that no message can
    // take the cursor out of the selection.
    if (!BotaoActivo(id))
        return;
    switch (id) {
    case ID_TOP:
        Primeiro(lpAccoes);
        break;
    case ID_PRE:
        Anterior(lpAccoes);
        break;
    case ID_NEX:
        Seguinte(lpAccoes);
        break;
    case ID_BOT:
        Ultimo(lpAccoes);
        break;
    case ID_LIS:
        Junta(lpAccoes, ACCAO_LISTA, 0);
        break;
    case ID_TEM:
        Junta(lpAccoes, ACCAO_TEMAS, 0);
        break;
    }
}

void AceitaLista(int resultado, LPACCOES lpAccoes)
{
    lpAccoes->num = 0;
    if (resultado == 0)
        return;
    // A pick can land anywhere in the selection, so both pairs are worked out from the new Bd_Pos.
    Par(lpAccoes, BotaoActivo(ID_NEX), ID_NEX, ID_BOT);
    Par(lpAccoes, BotaoActivo(ID_PRE), ID_PRE, ID_TOP);
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}

void AceitaTema(int resultado, LPACCOES lpAccoes)
{
    lpAccoes->num = 0;
    if (resultado == 0)
        return;
    // Bd_Last and Bd_Pos must both be set before BotaoActivo compares them.
    Bd_Last = UltimaPosicao(Tema_Act);
    Bd_Pos = 0;
    Par(lpAccoes, BotaoActivo(ID_NEX), ID_NEX, ID_BOT);
    Par(lpAccoes, FALSE, ID_PRE, ID_TOP);
    Junta(lpAccoes, ACCAO_REFRESCA, 0);
}
