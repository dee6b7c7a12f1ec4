// The reading loop the four catalogue readers share: open the file, read it
// in chunks into the reader's zero-padded buffer, let the reader cut the
// complete records out of each chunk, and move the file back to the first
// byte no complete record used before reading the next chunk.
#pragma once

#include <cstring>

#include "platform/win16.h"

// What a reader's cutting function returns.
#define CORTE_FEITO 1        // no further complete record in this chunk
#define CORTE_SEM_MEMORIA 0  // an allocation, growth or lock failed

typedef struct tagLEITURA LEITURA, FAR* LPLEITURA;

struct tagLEITURA {
    // Set by the reader.
    LPCSTR lpszFicheiro;     // bare file name
    LPSTR Str;               // the reader's buffer of cbBloco + 5 bytes
    UINT cbBloco;            // chunk size
    DWORD cbRegisto;         // size of one array record
    HGLOBAL FAR* lphGbl;     // the array
    LONG FAR* lpnum;         // its counter
    LPCSTR lpszNaoExiste;    // the three messages of the file
    LPCSTR lpszErroLeitura;
    LPCSTR lpszSemMemoria;
    int (*Corta)(LPLEITURA);  // cuts the complete records of Str

    // Working state, for the cutting function.
    int cbRead;       // bytes of the chunk
    LONG TotRead;     // bytes of the chunk not yet used by complete records
    LPSTR StrTmp1;    // scans ahead
    LPSTR StrTmp2;    // start of the field being cut
    LPVOID lpArray;   // the locked array, NULL while it is unlocked
};

// Reads the whole file: 1, or 0 after showing the message of the failure.
int LeFicheiro(LPLEITURA lpLeitura);

// TRUE when the chunk filled the buffer: more data may follow it.
BOOL BlocoCheio(LPLEITURA lpLeitura);

// Unlocks the array, grows it by one zero record, counts it and locks it
// again. FALSE when that fails; the array and its counter then stay as they
// were.
BOOL CresceArray(LPLEITURA lpLeitura);

// The first c at or after p, or the zero byte that ends the data.
inline LPSTR ProcuraByte(LPSTR p, char c)
{
    return strchrnul(p, c);
}

// The first occurrence of the marker at or after p, or the zero byte that
// ends the data. Markers are short; the buffer's zero padding lets the
// comparison run past the end of the data.
inline LPSTR ProcuraMarca(LPSTR p, LPCSTR lpszMarca)
{
    for (;; p++) {
        int i;
        p = strchrnul(p, lpszMarca[0]);
        if (*p == '\0')
            return p;
        for (i = 1; lpszMarca[i] != '\0' && p[i] == lpszMarca[i]; i++)
            ;
        if (lpszMarca[i] == '\0')
            return p;
    }
}

// Stores cbTexto bytes of lpsz (none when cbTexto is below 1) as a text block
// of cbBloco bytes in *lphGbl, freeing the block it held before.
BOOL GuardaTexto(HGLOBAL FAR* lphGbl, LPCSTR lpsz, LONG cbTexto, LONG cbBloco);
