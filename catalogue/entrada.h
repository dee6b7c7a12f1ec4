// The door through which every catalogue file reaches its reader: the four
// catalogue readers, the welcome text and the checker all open their files
// here.
//
// A file is read only up to the size it had when it was opened, so that a
// file that keeps growing is read once. Its form (conversao.h) is found as
// its bytes go by: the first line end when it is met, and, from the first
// byte above 127, one pass over the rest of the file that tells UTF-8 from
// Windows-1252. A file already in Windows-1252 with CR LF line ends is read
// straight into the caller's buffer; any other is converted a piece at a
// time into a window of its own, which keeps the bytes the caller may move
// back over. Either way the file's bytes are read ahead, many of the
// caller's chunks in one read, and handed out from there.
#pragma once

#include "catalogue/conversao.h"
#include "platform/win16.h"

// The most a single LeEntrada gives.
#define ENTRADA_MAXIMO 8192

// The file's bytes converted at a time, and the window that holds what the
// caller may still read: what it asked for at most and one converted piece.
#define ENTRADA_PEDACO 4096
#define ENTRADA_JANELA (ENTRADA_MAXIMO + 2 * ENTRADA_PEDACO + 16)

// The file's bytes read at a time.
#define ENTRADA_ADIANTE 32768

// What AbreEntrada returns.
#define ENTRADA_ABERTA 1
#define ENTRADA_FALTA 0  // the file cannot be opened
#define ENTRADA_ERRO -1  // opened, but its size cannot be told

typedef struct tagENTRADA ENTRADA, FAR *LPENTRADA;

struct tagENTRADA {
    HFILE hFile;
    LONG cbTamanho;  // the file's size when it was opened
    LONG lOrigem;    // the next of the file's own bytes to read
    LONG lDado;      // the next byte to give
    LONG lVisto;     // the file's bytes looked at for its form
    LONG lAdiante;   // the file's bytes read ahead, from here on
    UINT cbAdiante;
    FORMA Forma;
    char szNome[OFS_MAXPATHNAME];  // the name the file has on disk
    WORD nErro;                    // why it could not be opened

    // Told of each character with no Windows-1252 form (conversao.h); may be
    // set once the file is open.
    void (*SemForma)(LPVOID lpDados, DWORD dwPosicao, DWORD dwCodigo);
    LPVOID lpDados;

    // Once the file turns out to need converting: the conversion, and the
    // converted bytes from lJanela on.
    BOOL bConverte;
    BOOL bTerminada;  // the end of the file went through the conversion
    CONVERSOR Conv;
    LONG lJanela;
    UINT cbJanela;
    char Janela[ENTRADA_JANELA];
    char Pedaco[ENTRADA_PEDACO];
    char Adiante[ENTRADA_ADIANTE];
};

// Opens the file of that bare name for reading.
int AbreEntrada(LPENTRADA lpEntrada, LPCSTR lpszFicheiro);

// Gives up to cb bytes (at most ENTRADA_MAXIMO) from the current position,
// as the readers cut them; fewer only at the end. -1 when a read fails.
int LeEntrada(LPENTRADA lpEntrada, LPSTR lpBuffer, UINT cb);

// Moves the position by lDesvio bytes: back over at most what the last
// LeEntrada gave, or forward.
void MoveEntrada(LPENTRADA lpEntrada, LONG lDesvio);

void FechaEntrada(LPENTRADA lpEntrada);
