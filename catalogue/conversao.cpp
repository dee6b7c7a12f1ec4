/*
 * Recognises UTF-8 and turns text into Windows-1252 with CR LF line ends, a piece at a time.
 * Checking and decoding are separate passes that share the reading of lead bytes; each keeps its
 * progress in its own structure, so a sequence or a CR LF pair may be split between calls. While
 * converting, stretches that need no change are copied whole and the rest goes out byte by byte
 * through one routine that handles line ends. Each structure is initialised before its first
 * piece, and TerminaConversao follows the last.
 */
#include "catalogue/conversao.h"

#include <cstring>

#include "platform/kernel/windows1252.h"

BOOL FormaConvertida(const FORMA FAR* lpForma)
{
    return lpForma->bMarca || lpForma->nCodigo == CODIGO_UTF8 || lpForma->nFimLinha == FIM_LF ||
           lpForma->nFimLinha == FIM_CR;
}

void IniciaValidacao(VALIDACAO FAR* lpVal)
{
    lpVal->nFalta = 0;
    lpVal->dwCodigo = 0;
    lpVal->dwMinimo = 0;
    lpVal->bInvalido = FALSE;
}

// The length of the sequence a lead byte opens, its bits and the least code
// point of that length; 0 for a byte that opens none.
static int AbreSequencia(BYTE b, DWORD FAR* lpCodigo, DWORD FAR* lpMinimo)
{
    if ((b & 0xE0) == 0xC0) {
        *lpCodigo = b & 0x1F;
        *lpMinimo = 0x80;
        // The result counts the continuation bytes still due, without the lead byte: 0xE2 returns
        // 2, with bits 0x02 and minimum 0x800.
        return 1;
    }
    if ((b & 0xF0) == 0xE0) {
        *lpCodigo = b & 0x0F;
        *lpMinimo = 0x800;
        return 2;
    }
    if ((b & 0xF8) == 0xF0) {
        *lpCodigo = b & 0x07;
        *lpMinimo = 0x10000;
        return 3;
    }
    // Continuation bytes met out of place, 0x80 to 0xBF, end here, as do 0xF8 to 0xFF.
    return 0;
}

BOOL ValidaUtf8(VALIDACAO FAR* lpVal, LPCSTR lpBytes, UINT cb)
{
    UINT i;

    for (i = 0; i < cb && !lpVal->bInvalido; i++) {
        BYTE b;
        // Between sequences, eight bytes below 128 at a time.
        if (lpVal->nFalta == 0) {
            uint64_t u;
            for (; i + 8 <= cb; i += 8) {
                memcpy(&u, lpBytes + i, 8);
                // The mask tests the top bit of each byte, so byte order does not matter. On a hit
                // i stays at the start of the eight, which are then walked singly.
                if (u & 0x8080808080808080ull)
                    break;
            }
            // The skip may use up the piece; without this test the next read would be past its
            // end.
            if (i == cb)
                break;
        }
        b = (BYTE)lpBytes[i];
        if (lpVal->nFalta > 0) {
            if ((b & 0xC0) != 0x80) {
                lpVal->bInvalido = TRUE;
                break;
            }
            // Six bits are added per byte: E2 82 AC goes from 0x02 to 0x82 to 0x20AC, which passes
            // its minimum of 0x800. C0 80 gives 0, below 0x80, and is refused.
            lpVal->dwCodigo = (lpVal->dwCodigo << 6) | (b & 0x3F);
            // Overlong forms, surrogates and values past U+10FFFF are no
            // characters.
            if (--lpVal->nFalta == 0 && (lpVal->dwCodigo < lpVal->dwMinimo || lpVal->dwCodigo > 0x10FFFF ||
                                         (lpVal->dwCodigo >= 0xD800 && lpVal->dwCodigo <= 0xDFFF)))
                lpVal->bInvalido = TRUE;
        } else if (b >= 0x80) {
            lpVal->nFalta = AbreSequencia(b, &lpVal->dwCodigo, &lpVal->dwMinimo);
            if (lpVal->nFalta == 0)
                lpVal->bInvalido = TRUE;
        }
    }
    // A sequence cut by the end of the piece still counts as valid here; only Utf8Completo refuses
    // it.
    return !lpVal->bInvalido;
}

BOOL Utf8Completo(const VALIDACAO FAR* lpVal)
{
    return !lpVal->bInvalido && lpVal->nFalta == 0;
}

BOOL ByteWindows1252(DWORD dwCodigo, BYTE FAR* lpByte)
{
    int b;

    // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point; that range has to be
    // searched, as for 0x20AC, which is byte 0x80.
    if (dwCodigo < 0x80 || (dwCodigo >= 0xA0 && dwCodigo <= 0xFF)) {
        *lpByte = (BYTE)dwCodigo;
        return TRUE;
    }
    for (b = 0x80; b <= 0x9F; b++)
        if (platform::Windows1252CodePoint((unsigned char)b) == dwCodigo) {
            *lpByte = (BYTE)b;
            return TRUE;
        }
    return FALSE;
}

void IniciaConversor(CONVERSOR FAR* lpConv, const FORMA FAR* lpForma)
{
    lpConv->bDescodifica = lpForma->nCodigo == CODIGO_UTF8;
    lpConv->bFinsDeLinha = lpForma->nFimLinha == FIM_LF || lpForma->nFimLinha == FIM_CR;
    lpConv->nFalta = 0;
    lpConv->dwCodigo = 0;
    lpConv->bAposCr = FALSE;
    lpConv->dwDado = 0;
    lpConv->SemForma = NULL;
    lpConv->lpDados = NULL;
}

// One byte of Windows-1252 text given out, its line end made CR LF when the
// file's are converted. The bytes written.
static UINT DaByte(CONVERSOR FAR* lpConv, char c, LPSTR lpDestino)
{
    if (lpConv->bFinsDeLinha) {
        // The CR has already gone out as CR LF, so its LF adds nothing. The flag lives in the
        // conversion, so this also holds when the pair is split between pieces.
        if (c == '\n' && lpConv->bAposCr) {
            lpConv->bAposCr = FALSE;
            return 0;
        }
        lpConv->bAposCr = c == '\r';
        if (c == '\r' || c == '\n') {
            lpDestino[0] = '\r';
            lpDestino[1] = '\n';
            lpConv->dwDado += 2;
            return 2;
        }
    }
    lpDestino[0] = c;
    lpConv->dwDado++;
    return 1;
}

// A decoded character given out as its byte, or as "?".
static UINT DaCaracter(CONVERSOR FAR* lpConv, DWORD dwCodigo, LPSTR lpDestino)
{
    BYTE b;

    if (ByteWindows1252(dwCodigo, &b))
        return DaByte(lpConv, (char)b, lpDestino);
    // Told before the "?" is given out, while dwDado is still its offset.
    if (lpConv->SemForma)
        lpConv->SemForma(lpConv->lpDados, lpConv->dwDado, dwCodigo);
    return DaByte(lpConv, '?', lpDestino);
}

// The bytes from lpOrigem[i] on that go out as they are: no line end, and
// no byte above 127 while decoding. They are copied at once.
static UINT Corrida(CONVERSOR FAR* lpConv, LPCSTR lpOrigem, UINT i, UINT cb, LPSTR lpDestino)
{
    UINT j = i;

    // Inside a sequence even a plain byte matters, since it breaks the sequence off, so Converte
    // must see it.
    if (lpConv->nFalta > 0)
        return 0;
    if (lpConv->bDescodifica)
        while (j < cb && (BYTE)lpOrigem[j] < 0x80 && lpOrigem[j] != '\r' && lpOrigem[j] != '\n')
            j++;
    else
        while (j < cb && lpOrigem[j] != '\r' && lpOrigem[j] != '\n')
            j++;
    // An empty run leaves bAposCr alone: the next byte may be the LF of a CR already given out.
    if (j == i)
        return 0;
    memcpy(lpDestino, lpOrigem + i, j - i);
    lpConv->bAposCr = FALSE;
    lpConv->dwDado += j - i;
    return j - i;
}

UINT Converte(CONVERSOR FAR* lpConv, LPCSTR lpOrigem, UINT cb, LPSTR lpDestino)
{
    // A byte gives at most two, and a sequence left open by the previous piece may add one "?": a
    // single LF arriving then writes three bytes, the 2 * cb + 1 of the contract.
    UINT i, n = 0, k;

    for (i = 0; i < cb; i++) {
        BYTE b;
        // Filled by AbreSequencia but not used here; the range checks belong to ValidaUtf8.
        DWORD dwMinimo;
        if ((k = Corrida(lpConv, lpOrigem, i, cb, lpDestino + n)) > 0) {
            n += k;
            i += k;
            if (i == cb)
                break;
        }
        b = (BYTE)lpOrigem[i];
        if (!lpConv->bDescodifica) {
            n += DaByte(lpConv, (char)b, lpDestino + n);
            continue;
        }
        if (lpConv->nFalta > 0) {
            if ((b & 0xC0) == 0x80) {
                lpConv->dwCodigo = (lpConv->dwCodigo << 6) | (b & 0x3F);
                if (--lpConv->nFalta == 0)
                    n += DaCaracter(lpConv, lpConv->dwCodigo, lpDestino + n);
                continue;
            }
            // A sequence broken off: the file changed after it was checked.
            lpConv->nFalta = 0;
            // The byte that broke the sequence is not consumed: it goes on below as the start of a
            // new character.
            n += DaByte(lpConv, '?', lpDestino + n);
        }
        if (b < 0x80)
            n += DaByte(lpConv, (char)b, lpDestino + n);
        else if ((lpConv->nFalta = AbreSequencia(b, &lpConv->dwCodigo, &dwMinimo)) == 0)
            n += DaByte(lpConv, '?', lpDestino + n);
    }
    return n;
}

UINT TerminaConversao(CONVERSOR FAR* lpConv, LPSTR lpDestino)
{
    // However many bytes are still due, the unfinished character gives a single "?".
    if (lpConv->nFalta == 0)
        return 0;
    lpConv->nFalta = 0;
    return DaByte(lpConv, '?', lpDestino);
}
