#include "catalogue/conversao.h"

#include <cstdint>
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

static const uint64_t kUns = 0x0101010101010101ull;
static const uint64_t kTopos = 0x8080808080808080ull;

// Non-zero when one of the eight bytes of w is zero.
static inline uint64_t TemZero(uint64_t w)
{
    return (w - kUns) & ~w & kTopos;
}

// Non-zero when one of the eight bytes of w cannot go out as it is: a line
// end while line ends are converted, a byte above 127 while decoding.
static inline uint64_t Paragens(const CONVERSOR FAR* lpConv, uint64_t w)
{
    uint64_t m = lpConv->bDescodifica ? w & kTopos : 0;
    if (lpConv->bFinsDeLinha)
        m |= TemZero(w ^ ('\r' * kUns)) | TemZero(w ^ ('\n' * kUns));
    return m;
}

static inline BOOL Paragem(const CONVERSOR FAR* lpConv, BYTE b)
{
    return (lpConv->bDescodifica && b >= 0x80) || (lpConv->bFinsDeLinha && (b == '\r' || b == '\n'));
}

// Copies the bytes from p on that go out as they are into *lplpDestino,
// eight at a time: a word is copied whole and the run ends at its first byte
// that stops it (the lowest byte a test marks is always one that meets it).
// The first byte not copied.
static const BYTE* Corrida(CONVERSOR FAR* lpConv, const BYTE* p, const BYTE* pFim, LPSTR FAR* lplpDestino)
{
    const BYTE* pInicio = p;
    LPSTR q = *lplpDestino;

    if (!lpConv->bDescodifica && !lpConv->bFinsDeLinha) {
        memcpy(q, p, (size_t)(pFim - p));
        p = pFim;
    } else {
        uint64_t m = 0;
        for (; pFim - p >= 8; p += 8, q += 8) {
            uint64_t w;
            memcpy(&w, p, 8);
            memcpy(q, &w, 8);
            if ((m = Paragens(lpConv, w)) != 0) {
                int k = __builtin_ctzll(m) / 8;
                p += k;
                q += k;
                break;
            }
        }
        if (m == 0)
            for (; p < pFim && !Paragem(lpConv, *p); p++)
                *q++ = (char)*p;
    }
    if (p != pInicio) {
        lpConv->bAposCr = FALSE;
        lpConv->dwDado += (DWORD)(p - pInicio);
        *lplpDestino += p - pInicio;
    }
    return p;
}

UINT Converte(CONVERSOR FAR* lpConv, LPCSTR lpOrigem, UINT cb, LPSTR lpDestino)
{
    const BYTE* p = (const BYTE*)lpOrigem;
    const BYTE* pFim = p + cb;
    LPSTR q = lpDestino;

    while (p < pFim) {
        BYTE b;
        DWORD dwMinimo;
        if (lpConv->nFalta == 0 && (p = Corrida(lpConv, p, pFim, &q)) == pFim)
            break;
        b = *p++;
        if (lpConv->nFalta > 0) {
            if ((b & 0xC0) == 0x80) {
                lpConv->dwCodigo = (lpConv->dwCodigo << 6) | (b & 0x3F);
                if (--lpConv->nFalta == 0)
                    q += DaCaracter(lpConv, lpConv->dwCodigo, q);
                continue;
            }
            // A sequence broken off: the file changed after it was checked.
            lpConv->nFalta = 0;
            q += DaByte(lpConv, '?', q);
        }
        if (b < 0x80 || !lpConv->bDescodifica) {
            q += DaByte(lpConv, (char)b, q);
        } else if ((b & 0xE0) == 0xC0 && p < pFim && (*p & 0xC0) == 0x80) {
            // Two bytes, as most accented letters are: from U+00A0 to U+00FF
            // the code point is the byte.
            DWORD dwCodigo = ((DWORD)(b & 0x1F) << 6) | (*p++ & 0x3F);
            if (dwCodigo >= 0xA0 && dwCodigo <= 0xFF) {
                *q++ = (char)dwCodigo;
                lpConv->bAposCr = FALSE;
                lpConv->dwDado++;
            } else {
                q += DaCaracter(lpConv, dwCodigo, q);
            }
        } else if ((lpConv->nFalta = AbreSequencia(b, &lpConv->dwCodigo, &dwMinimo)) == 0) {
            q += DaByte(lpConv, '?', q);
        }
    }
    return (UINT)(q - lpDestino);
}

UINT TerminaConversao(CONVERSOR FAR* lpConv, LPSTR lpDestino)
{
    // However many bytes are still due, the unfinished character gives a single "?".
    if (lpConv->nFalta == 0)
        return 0;
    lpConv->nFalta = 0;
    return DaByte(lpConv, '?', lpDestino);
}
