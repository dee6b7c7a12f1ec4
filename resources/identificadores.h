// The identifiers the program and its resource script share: the screens,
// the controls of the main window and the list of the two dialogs.
#pragma once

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

// The list box of both dialogs.
#define ID_LISTA 101
