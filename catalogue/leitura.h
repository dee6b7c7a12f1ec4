// The reading loop the four catalogue readers share: open the file through
// the door of entrada.h, read it in chunks into the reader's zero-padded
// buffer, let the reader cut the complete records out of each chunk, and
// move back to the first byte no complete record used before reading the
// next chunk.
#pragma once

#include <cstring>

// The scans look at 16 bytes at a time with SSE2 where the processor has it,
// at one byte at a time elsewhere. QUILVAR_SCALAR_SCAN builds the byte scans
// alone, so that a build on SSE2 machines tests them too.
#if defined(__SSE2__) && !defined(QUILVAR_SCALAR_SCAN)
#define VARRE_SSE2 1
#include <emmintrin.h>
#endif

#include "platform/win16.h"

// The room a record array is grown by at a time: the records of 64 KB.
// Every growth zeroes the records added, so a step that doubled the array
// would touch as many pages again as it holds just before it is given back
// its size; the block's own capacity grows by doubling below it, untouched.
#define RESERVA_BYTES 65536

// What a reader's cutting function returns.
#define CORTE_FEITO 1        // no further complete record in this chunk
#define CORTE_SEM_MEMORIA 0  // an allocation, growth or lock failed

typedef struct tagLEITURA LEITURA, FAR *LPLEITURA;

struct tagLEITURA {
    // Set by the reader.
    LPCSTR lpszFicheiro;   // bare file name
    LPSTR Str;             // the reader's buffer of cbBloco + 5 bytes
    UINT cbBloco;          // chunk size
    DWORD cbRegisto;       // size of one array record
    HGLOBAL FAR* lphGbl;   // the array
    LONG FAR* lpnum;       // its counter
    LPCSTR lpszNaoExiste;  // the three messages of the file
    LPCSTR lpszErroLeitura;
    LPCSTR lpszSemMemoria;
    int (*Corta)(LPLEITURA);  // cuts the complete records of Str

    // Working state, for the cutting function.
    int cbRead;      // bytes of the chunk
    LONG TotRead;    // bytes of the chunk not yet used by complete records
    LPSTR StrTmp1;   // scans ahead
    LPSTR StrTmp2;   // start of the field being cut
    LPVOID lpArray;  // the locked array, NULL while it is unlocked
    LPCSTR lpFim;    // one past the last byte of Str

    // The records the array is grown to, one by one as the file is cut, and
    // those it has room for, reserved ahead so that it is reallocated and
    // locked again only now and then. The reading gives the array back its
    // grown size when it ends.
    LONG nRegistos;
    LONG nReservados;
};

// Reads the whole file: 1, or 0 after showing the message of the failure.
int LeFicheiro(LPLEITURA lpLeitura);

// Shows the file's memory message, for a failure after the reading: 0.
int FaltaDeMemoria(LPLEITURA lpLeitura);

// How far into the bytes it was given the last LeFicheiro went: the end of
// the chunk it stopped in. For the checker, which reads no further.
LONG AlcanceDaLeitura(void);

// TRUE when the chunk filled the buffer: more data may follow it.
BOOL BlocoCheio(LPLEITURA lpLeitura);

// Grows the array by one zero record and counts it: in the room reserved,
// or the array is unlocked, given the room of 64 KB more and locked again. FALSE when
// that fails; the array and its counter then stay as they were.
BOOL CresceArray(LPLEITURA lpLeitura);

// The scans below look at 16 bytes at a time while they lie inside Str, and
// at single bytes near its end. Str holds a zero byte after the data and
// zeros up to its end, so every scan stops inside it.

// The first c at or after p, or the zero byte that ends the data.
inline LPSTR ProcuraByte(LPLEITURA lpLeitura, LPSTR p, char c)
{
#if defined(VARRE_SSE2)
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i zero = _mm_setzero_si128();
    for (; lpLeitura->lpFim - p >= 16; p += 16) {
        __m128i v = _mm_loadu_si128((const __m128i*)p);
        unsigned m =
            (unsigned)_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, zero)));
        if (m)
            return p + __builtin_ctz(m);
    }
#else
    (void)lpLeitura;
#endif
    while (*p != c && *p != '\0')
        p++;
    return p;
}

// TRUE when the marker's bytes after its first two follow q, whose first two
// are known to match.
inline BOOL RestoDaMarca(LPCSTR q, LPCSTR lpszMarca)
{
    int i;
    for (i = 2; lpszMarca[i] != '\0' && q[i] == lpszMarca[i]; i++)
        ;
    return lpszMarca[i] == '\0';
}

// The first occurrence of the marker at or after p, or the zero byte that
// ends the data.
inline LPSTR ProcuraMarca(LPLEITURA lpLeitura, LPSTR p, LPCSTR lpszMarca)
{
    const char c0 = lpszMarca[0], c1 = lpszMarca[1];
    if (c1 == '\0')
        return ProcuraByte(lpLeitura, p, c0);
#if defined(VARRE_SSE2)
    // A candidate is a byte that starts the marker's first two bytes, or the
    // zero byte; the second comparison looks one byte further on.
    const __m128i v0 = _mm_set1_epi8(c0);
    const __m128i v1 = _mm_set1_epi8(c1);
    const __m128i zero = _mm_setzero_si128();
    for (; lpLeitura->lpFim - p >= 17; p += 16) {
        __m128i a = _mm_loadu_si128((const __m128i*)p);
        __m128i b = _mm_loadu_si128((const __m128i*)(p + 1));
        __m128i par = _mm_and_si128(_mm_cmpeq_epi8(a, v0), _mm_cmpeq_epi8(b, v1));
        unsigned m = (unsigned)_mm_movemask_epi8(_mm_or_si128(par, _mm_cmpeq_epi8(a, zero)));
        for (; m; m &= m - 1) {
            LPSTR q = p + __builtin_ctz(m);
            if (*q == '\0' || RestoDaMarca(q, lpszMarca))
                return q;
        }
    }
#endif
    for (;; p++) {
        if (*p == '\0')
            return p;
        if (p[0] == c0 && p[1] == c1 && RestoDaMarca(p, lpszMarca))
            return p;
    }
}

// Walks a chunk once, giving in order every byte equal to a delimiter and
// the zero byte that ends the data; nothing is given past that zero byte.
typedef struct tagVARRIMENTO {
    LPSTR p;         // the bytes looked at
    unsigned uMask;  // those of them not yet given, one bit each
    LPCSTR lpFim;    // one past the last byte of Str
    char c;          // the delimiter
} VARRIMENTO;

// The candidates among the bytes of the window at v->p.
inline unsigned Candidatos(VARRIMENTO* v)
{
#if defined(VARRE_SSE2)
    if (v->lpFim - v->p >= 16) {
        __m128i x = _mm_loadu_si128((const __m128i*)v->p);
        __m128i m =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(v->c)), _mm_cmpeq_epi8(x, _mm_setzero_si128()));
        return (unsigned)_mm_movemask_epi8(m);
    }
#endif
    unsigned uMask = 0;
    for (int i = 0; i < 16 && v->p + i < v->lpFim; i++)
        if (v->p[i] == v->c || v->p[i] == '\0')
            uMask |= 1u << i;
    return uMask;
}

inline void IniciaVarrimento(VARRIMENTO* v, LPLEITURA lpLeitura, LPSTR p, char c)
{
    v->p = p;
    v->lpFim = lpLeitura->lpFim;
    v->c = c;
    v->uMask = Candidatos(v);
}

// The next delimiter or the zero byte that ends the data. Str ends in zeros,
// so a zero byte is met before its end.
inline LPSTR ProximoCandidato(VARRIMENTO* v)
{
    while (v->uMask == 0) {
        v->p += 16;
        v->uMask = Candidatos(v);
    }
    LPSTR q = v->p + __builtin_ctz(v->uMask);
    v->uMask &= v->uMask - 1;
    return q;
}

// Copies the cb bytes at lpsz, which hold no zero byte, into a member of
// cbMembro bytes, cut to fit and ended by a zero byte.
inline void CopiaCampo(LPSTR lpMembro, int cbMembro, LPCSTR lpsz, LONG cb)
{
    size_t n = cb < cbMembro - 1 ? (size_t)cb : (size_t)(cbMembro - 1);
    memcpy(lpMembro, lpsz, n);
    lpMembro[n] = '\0';
}

// Stores cbTexto bytes of lpsz (none when cbTexto is below 1) as a text block
// of cbBloco bytes in *lphGbl, freeing the block it held before.
inline BOOL GuardaTexto(HGLOBAL FAR* lphGbl, LPCSTR lpsz, LONG cbTexto, LONG cbBloco)
{
    if (cbTexto < 0)
        cbTexto = 0;
    if (cbBloco < cbTexto + 1)
        cbBloco = cbTexto + 1;
    if (*lphGbl) {
        GlobalFree(*lphGbl);
        *lphGbl = 0;
    }
    // The text was cut before a marker or line end that the scan found, so
    // it holds no zero byte; the zeros after it end it.
    *lphGbl = GlobalAllocCopy(GMEM_MOVEABLE | GMEM_ZEROINIT, (DWORD)cbBloco, lpsz, (DWORD)cbTexto);
    return *lphGbl != 0;
}
