// The catalogue: services, databases, themes and international links, read
// once from four text files of the current directory and held in movable
// blocks until the main window goes away.
//
// Each array is one block and every text a block of its own. The counters are
// the indices of the last records, not counts: consumers loop from 0 up to and
// including them. A handle of 0 means no block and reads as an empty text.
#pragma once

#include "platform/win16.h"
#include "resources/campos_bd.h"

// One foreign data network, a line of Lig_Int.txt.
typedef struct tagLIGA {
    char Pais[25];
    char Nome[20];
    char Num[8];
    char Cod[2];
} LIGA, FAR* LPLIGA;

// One theme, a block of lstbds.txt. Its database names are the TEMABD entries
// First to First + Num - 1.
typedef struct tagTEMA {
    char Tema[30];
    LONG First;
    LONG Num;
} TEMA, FAR* LPTEMA;

// One database name of a theme, as written in lstbds.txt.
typedef struct tagTEMABD {
    HGLOBAL hGblBd;
} TEMABD, FAR* LPTEMABD;

// One database, a record of ltbds.txt: the nine texts of the table of its
// fields (resources/campos_bd.h), in its order.
#define MEMBRO_BD(membro, ...) HGLOBAL membro;
typedef struct tagBD {
    CAMPOS_BD(MEMBRO_BD)
} BD, FAR* LPBD;
#undef MEMBRO_BD

// The members of the nine fields, in the table's order.
extern HGLOBAL BD::*const MembrosBd[NUM_CAMPOS_BD];

// One entry of the service list, a record of serv.txt.
typedef struct tagSERV {
    int Nivel;
    HGLOBAL hGblN1;
    HGLOBAL hGblN2;
    HGLOBAL hGblTexto;
    HGLOBAL hGblCont;
} SERV, FAR* LPSERV;

extern HGLOBAL hGblLiga;
extern HGLOBAL hGblTema;
extern HGLOBAL hGblTemaBd;
extern HGLOBAL hGblBd;
extern HGLOBAL hGblServ;

extern LONG numlig;
extern LONG numtema;
extern LONG numbd;
extern LONG numserv;

// Clears the store and reads serv.txt, ltbds.txt, Lig_Int.txt and lstbds.txt
// in that order. The first file that fails has shown its message box and
// stops the sequence: 0. All four read: 1.
int LoadCatalogue(void);

// Frees every block the store holds, whatever a load left behind.
void ReleaseCatalogue(void);

// The file whose reading failed last, by the name the program opens it by
// ("serv.txt" ... "Inicio.txt"), or "" while none has since the last load
// began: what a line on standard error names after the message box.
LPCSTR FicheiroFalhado(void);
void AnotaFalha(LPCSTR lpszFicheiro);

// The four readers: 1 when the whole file was read, 0 after a failure they
// have reported in a message box.
int ReadServ(void);
int ReadBd(void);
int ReadLiga(void);
int ReadTema(void);
