// The forms a catalogue file may be saved in, and the one conversion that
// turns each into what the readers cut: Windows-1252 with CR LF line ends.
//
// Encoding: a file that starts with the UTF-8 byte order mark loses it; a
// file whose bytes (after a mark) are valid UTF-8 throughout and hold at
// least one byte above 127 is UTF-8 and is decoded, each character with no
// Windows-1252 form becoming "?". Anything else is Windows-1252, byte for
// byte.
//
// Line ends: a file whose first line end is CR LF keeps every byte as it is;
// one whose first line end is LF alone or CR alone has every LF alone and
// every CR alone made CR LF.
#pragma once

#include "platform/win16.h"

#define CODIGO_POR_SABER 0  // no byte above 127 met yet
#define CODIGO_1252 1
#define CODIGO_UTF8 2

#define FIM_POR_SABER 0  // no line end met yet
#define FIM_CRLF 1
#define FIM_LF 2
#define FIM_CR 3

// What a file was found to be.
typedef struct tagFORMA {
    BOOL bMarca;    // it starts with the byte order mark
    int nCodigo;    // CODIGO_*
    int nFimLinha;  // FIM_*: its first line end
} FORMA;

// TRUE when the readers are not given the file's own bytes.
BOOL FormaConvertida(const FORMA FAR* lpForma);

// A check of UTF-8 given in pieces.
typedef struct tagVALIDACAO {
    int nFalta;      // continuation bytes still due
    DWORD dwCodigo;  // the code point so far
    DWORD dwMinimo;  // the least code point of the sequence's length
    BOOL bInvalido;  // an invalid sequence was met
} VALIDACAO;

void IniciaValidacao(VALIDACAO FAR* lpVal);
// FALSE once the bytes given so far are not valid UTF-8.
BOOL ValidaUtf8(VALIDACAO FAR* lpVal, LPCSTR lpBytes, UINT cb);
// TRUE when all the bytes given were valid UTF-8, none left incomplete.
BOOL Utf8Completo(const VALIDACAO FAR* lpVal);

// The conversion of one file, given in pieces.
typedef struct tagCONVERSOR {
    BOOL bDescodifica;  // UTF-8 to Windows-1252
    BOOL bFinsDeLinha;  // every LF alone and CR alone made CR LF
    int nFalta;         // continuation bytes of the character being decoded
    DWORD dwCodigo;     // its code point so far
    BOOL bAposCr;       // the last byte was a CR made CR LF
    DWORD dwDado;       // bytes given out so far
    // Told of each character with no Windows-1252 form, with the offset of
    // its "?" among the bytes given out. May be NULL.
    void (*SemForma)(LPVOID lpDados, DWORD dwPosicao, DWORD dwCodigo);
    LPVOID lpDados;
} CONVERSOR;

// A conversion for a file of that form; SemForma is left NULL.
void IniciaConversor(CONVERSOR FAR* lpConv, const FORMA FAR* lpForma);

// Converts cb bytes into lpDestino, which has room for 2 * cb + 1 bytes;
// the number of bytes written.
UINT Converte(CONVERSOR FAR* lpConv, LPCSTR lpOrigem, UINT cb, LPSTR lpDestino);

// At the end of the data: a character left incomplete becomes "?" in
// lpDestino, which has room for one byte. The number of bytes written.
UINT TerminaConversao(CONVERSOR FAR* lpConv, LPSTR lpDestino);

// The Windows-1252 byte of a code point; FALSE when it has none.
BOOL ByteWindows1252(DWORD dwCodigo, BYTE FAR* lpByte);
