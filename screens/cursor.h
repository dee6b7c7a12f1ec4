// The database cursor: the selection in force and the position shown in it,
// and the six commands of the databases screen that move it.
//
// The commands touch no window. Each one writes what the window layer is to
// do, in order, into a list of actions: enable or disable a button, give a
// button the focus, refill the screen, run one of the two dialogs. A dialog's
// result comes back through AceitaLista or AceitaTema, which write the rest.
#pragma once

#include "platform/win16.h"

extern LONG Tema_Act;  // 0: all databases; k >= 1: the k-th theme
extern LONG Bd_Pos;    // position shown, 0 .. Bd_Last
extern LONG Bd_Last;   // last position of the selection; -1 for a theme without databases

#define ACCAO_ACTIVA 1     // enable the button
#define ACCAO_DESACTIVA 2  // disable the button
#define ACCAO_FOCO 3       // focus the button and redraw it
#define ACCAO_REFRESCA 4   // Act_Bd
#define ACCAO_LISTA 5      // run the database list, then AceitaLista
#define ACCAO_TEMAS 6      // run the theme list, then AceitaTema

typedef struct tagACCAO {
    int tipo;
    int id;  // the button, for ACCAO_ACTIVA, ACCAO_DESACTIVA and ACCAO_FOCO
} ACCAO;

#define MAX_ACCOES 8

typedef struct tagACCOES {
    int num;
    ACCAO lista[MAX_ACCOES];
} ACCOES, FAR* LPACCOES;

// The last position of a selection: numbd for 0, else the theme's count less one.
LONG UltimaPosicao(LONG tema);

// Whether a button of the screen is enabled for the cursor as it stands.
BOOL BotaoActivo(int id);

// Runs the command of button id (ID_TOP to ID_TEM); the actions start afresh.
void ComandoCursor(int id, LPACCOES lpAccoes);

// The list dialog has ended with resultado, after storing a pick in Bd_Pos.
void AceitaLista(int resultado, LPACCOES lpAccoes);

// The theme dialog has ended with resultado, after storing a pick in Tema_Act.
void AceitaTema(int resultado, LPACCOES lpAccoes);
