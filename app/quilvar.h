// Shared state of the program: the screens, the control identifiers, the
// fonts and the instance, and the functions the screens call on each other.
#pragma once

#include "platform/win16.h"

// Screens, the values of Ecran.
#define ECRAN_PRINCIPAL 1
#define ECRAN_BD 2
#define ECRAN_LIGACOES 3
#define ECRAN_SERVICOS 4
#define ECRAN_AJUDA 5

// Navigation bar.
#define ID_AJUDA 501
#define ID_SAIR 502
#define ID_PRINCIPAL 503
#define ID_BASES 504
#define ID_LIGACOES 505
#define ID_SERVICOS 506

// Scroll bars.
#define ID_SCR_INICIO 507
#define ID_SCR_LIGA 508
#define ID_SCR_CONT 527
#define ID_SCR_TEXTO 528

// Database buttons.
#define ID_TOP 509
#define ID_PRE 510
#define ID_LIS 511
#define ID_NEX 512
#define ID_BOT 513
#define ID_TEM 514

// Text panes and the service list.
#define ID_BD_OBS 515
#define ID_BD_DESC 516
#define ID_BD_RESP 518
#define ID_BD_MORADA 519
#define ID_BD_TELEF 520
#define ID_BD_SERV 521
#define ID_BD_NORMA 522
#define ID_BD_TIPO 523
#define ID_SERV_LISTA 524
#define ID_SERV_CONT 525
#define ID_SERV_TEXTO 526
#define ID_INICIO 550

extern HINSTANCE hInst;
extern HFONT hFont;
extern HFONT hFontB;
extern WORD Ecran;
extern const char szAppName[];

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Screen switching.
void ActualizaCtl(HWND hWnd, WORD NewCtl, WORD OldCtl);
void ComandoNavegacao(HWND hWnd, WPARAM id);
void AjustaBarraScroll(HWND hWnd, int idPainel, int idBarra);

// The paint handler.
void PintaJanela(HWND hWnd);
