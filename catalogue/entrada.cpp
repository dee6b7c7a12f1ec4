#include "catalogue/entrada.h"

#include <cstdint>
#include <cstring>

static const char szMarca[] = "\xEF\xBB\xBF";

// Reads cb of the file's own bytes from lPos into lpBuffer, never past the
// size it had when it was opened. The bytes read, -1 when the read fails.
static int LeOrigem(LPENTRADA lpEntrada, LONG lPos, LPSTR lpBuffer, UINT cb)
{
    LONG lResto = lpEntrada->cbTamanho - lPos;

    if (lResto < 0)
        lResto = 0;
    if ((LONG)cb > lResto)
        cb = (UINT)lResto;
    _llseek(lpEntrada->hFile, lPos, 0);
    return _lread(lpEntrada->hFile, lpBuffer, cb);
}

// Gives cb of the file's own bytes from lPos, as LeOrigem does, from what
// was read ahead. A request that reaches past it keeps what it holds from
// lPos on and reads the file after that, so that every such request, to
// the end of the file, makes one read, and a read that fails is told to
// the request that needed it.
static int LeAdiantado(LPENTRADA lpEntrada, LONG lPos, LPSTR lpBuffer, UINT cb)
{
    LONG lFim = lpEntrada->lAdiante + (LONG)lpEntrada->cbAdiante;

    if (lPos < lpEntrada->lAdiante || lPos > lFim) {
        lpEntrada->lAdiante = lFim = lPos;
        lpEntrada->cbAdiante = 0;
    }
    if (lPos + (LONG)cb > lFim) {
        UINT cbGuardado = (UINT)(lFim - lPos);
        int n;

        memmove(lpEntrada->Adiante, lpEntrada->Adiante + (lPos - lpEntrada->lAdiante), cbGuardado);
        lpEntrada->lAdiante = lPos;
        lpEntrada->cbAdiante = cbGuardado;
        n = LeOrigem(lpEntrada, lFim, lpEntrada->Adiante + cbGuardado, ENTRADA_ADIANTE - cbGuardado);
        if (n < 0)
            return -1;
        lpEntrada->cbAdiante += (UINT)n;
        lFim += n;
    }
    if (lPos + (LONG)cb > lFim)
        cb = (UINT)(lFim - lPos);
    memcpy(lpBuffer, lpEntrada->Adiante + (lPos - lpEntrada->lAdiante), cb);
    return (int)cb;
}

// The first line end at or after lpBytes[i]: its kind, from the byte after
// a CR, read from the file when the piece ends at the CR. FALSE when that
// read fails.
static BOOL ProcuraFimLinha(LPENTRADA lpEntrada, LPCSTR lpBytes, UINT cb, LONG lPos)
{
    UINT i;
    char c;

    for (i = 0; i < cb && lpBytes[i] != '\r' && lpBytes[i] != '\n'; i++)
        ;
    if (i == cb)
        return TRUE;
    if (lpBytes[i] == '\n') {
        lpEntrada->Forma.nFimLinha = FIM_LF;
        return TRUE;
    }
    if (i + 1 < cb) {
        c = lpBytes[i + 1];
    } else {
        int n = LeOrigem(lpEntrada, lPos + (LONG)i + 1, &c, 1);
        if (n < 0)
            return FALSE;
        if (n == 0)
            c = '\0';
    }
    lpEntrada->Forma.nFimLinha = c == '\n' ? FIM_CRLF : FIM_CR;
    return TRUE;
}

// The first of the cb bytes at lpBytes above 127, or cb when there is none.
// Every chunk of a file in plain ASCII is looked at whole, so the question
// whether there is one at all is asked of eight bytes at a time with no
// early exit, which the compiler turns into vector code.
static UINT PrimeiroAlto(LPCSTR lpBytes, UINT cb)
{
    uint64_t uTodos = 0, w;
    UINT i = 0;

    for (; i + 8 <= cb; i += 8) {
        memcpy(&w, lpBytes + i, 8);
        uTodos |= w;
    }
    for (; i < cb; i++)
        uTodos |= (BYTE)lpBytes[i];
    if (!(uTodos & 0x8080808080808080ull))
        return cb;
    for (i = 0; i < cb && (BYTE)lpBytes[i] < 0x80; i++)
        ;
    return i;
}

// From the first byte above 127 at or after lpBytes[0]: whether the rest of
// the file, up to its size at opening, is valid UTF-8. FALSE when a read
// fails.
static BOOL ProcuraCodigo(LPENTRADA lpEntrada, LPCSTR lpBytes, UINT cb, LONG lPos)
{
    VALIDACAO Val;
    char Resto[ENTRADA_MAXIMO];
    LONG lFim;
    UINT i;
    int n;

    i = PrimeiroAlto(lpBytes, cb);
    if (i == cb)
        return TRUE;
    IniciaValidacao(&Val);
    ValidaUtf8(&Val, lpBytes + i, cb - i);
    for (lFim = lPos + (LONG)cb; !Val.bInvalido && lFim < lpEntrada->cbTamanho; lFim += n) {
        n = LeOrigem(lpEntrada, lFim, Resto, sizeof Resto);
        if (n < 0)
            return FALSE;
        if (n == 0)
            break;
        ValidaUtf8(&Val, Resto, (UINT)n);
    }
    lpEntrada->Forma.nCodigo = Utf8Completo(&Val) ? CODIGO_UTF8 : CODIGO_1252;
    return TRUE;
}

// Looks at the file's bytes lPos to lPos + cb, held in lpBytes, for what is
// still unknown of its form. FALSE when a read fails.
static BOOL Examina(LPENTRADA lpEntrada, LPCSTR lpBytes, UINT cb, LONG lPos)
{
    LONG lDesde = lpEntrada->lVisto - lPos;
    FORMA FAR* lpForma = &lpEntrada->Forma;

    if (lpForma->nFimLinha != FIM_POR_SABER && lpForma->nCodigo != CODIGO_POR_SABER)
        return TRUE;
    // A caller that moved forward past bytes not yet looked at (the LF after
    // a CR that ends a chunk) skipped them, but they are part of the form.
    while (lDesde < 0) {
        char Salto[64];
        LONG lVisto = lpEntrada->lVisto;
        UINT cbSalto = -lDesde < (LONG)sizeof Salto ? (UINT)-lDesde : (UINT)sizeof Salto;
        int n = LeOrigem(lpEntrada, lVisto, Salto, cbSalto);
        if (n <= 0)
            return n == 0;
        if (!Examina(lpEntrada, Salto, (UINT)n, lVisto))
            return FALSE;
        if (lpEntrada->lVisto == lVisto)
            break;
        lDesde = lpEntrada->lVisto - lPos;
    }
    if (lDesde < 0 || lDesde >= (LONG)cb)
        return TRUE;
    if (lPos == 0 && cb >= 3 && memcmp(lpBytes, szMarca, 3) == 0)
        lpForma->bMarca = TRUE;
    lpBytes += lDesde;
    cb -= (UINT)lDesde;
    lpEntrada->lVisto = lPos + lDesde + (LONG)cb;
    if (lpForma->nFimLinha == FIM_POR_SABER && !ProcuraFimLinha(lpEntrada, lpBytes, cb, lPos + lDesde))
        return FALSE;
    if (lpForma->nCodigo == CODIGO_POR_SABER && !ProcuraCodigo(lpEntrada, lpBytes, cb, lPos + lDesde))
        return FALSE;
    return TRUE;
}

int AbreEntrada(LPENTRADA lpEntrada, LPCSTR lpszFicheiro)
{
    OFSTRUCT of;

    lpEntrada->SemForma = NULL;
    lpEntrada->lpDados = NULL;
    lpEntrada->hFile = OpenFile(lpszFicheiro, &of, OF_READ);
    lpEntrada->nErro = of.nErrCode;
    if (lpEntrada->hFile == HFILE_ERROR)
        return ENTRADA_FALTA;
    lstrcpyn(lpEntrada->szNome, of.szPathName, sizeof lpEntrada->szNome);
    lpEntrada->cbTamanho = _llseek(lpEntrada->hFile, 0L, 2);
    if (lpEntrada->cbTamanho == -1) {
        _lclose(lpEntrada->hFile);
        lpEntrada->hFile = HFILE_ERROR;
        return ENTRADA_ERRO;
    }
    lpEntrada->lOrigem = 0;
    lpEntrada->lDado = 0;
    lpEntrada->lVisto = 0;
    lpEntrada->lAdiante = 0;
    lpEntrada->cbAdiante = 0;
    lpEntrada->Forma.bMarca = FALSE;
    lpEntrada->Forma.nCodigo = CODIGO_POR_SABER;
    lpEntrada->Forma.nFimLinha = FIM_POR_SABER;
    lpEntrada->bConverte = FALSE;
    lpEntrada->bTerminada = FALSE;
    lpEntrada->lJanela = 0;
    lpEntrada->cbJanela = 0;
    return ENTRADA_ABERTA;
}

// Drops the converted bytes before the position: the caller never moves
// back over them.
static void LargaAntes(LPENTRADA lpEntrada)
{
    LONG lLargar = lpEntrada->lDado - lpEntrada->lJanela;

    if (lLargar <= 0)
        return;
    if (lLargar > (LONG)lpEntrada->cbJanela)
        lLargar = (LONG)lpEntrada->cbJanela;
    memmove(lpEntrada->Janela, lpEntrada->Janela + lLargar, lpEntrada->cbJanela - (UINT)lLargar);
    lpEntrada->cbJanela -= (UINT)lLargar;
    lpEntrada->lJanela += lLargar;
}

// Converts the next piece of the file into the window. FALSE when a read
// fails.
static BOOL ConvertePedaco(LPENTRADA lpEntrada)
{
    LPSTR lpFim = lpEntrada->Janela + lpEntrada->cbJanela;
    int n = LeAdiantado(lpEntrada, lpEntrada->lOrigem, lpEntrada->Pedaco, ENTRADA_PEDACO);

    if (n < 0 || !Examina(lpEntrada, lpEntrada->Pedaco, (UINT)n, lpEntrada->lOrigem))
        return FALSE;
    // Bytes before the first line end hold none, and bytes before the first
    // byte above 127 decode as themselves: what was found in this piece
    // holds for all of it.
    lpEntrada->Conv.bDescodifica = lpEntrada->Forma.nCodigo == CODIGO_UTF8;
    lpEntrada->Conv.bFinsDeLinha =
        lpEntrada->Forma.nFimLinha == FIM_LF || lpEntrada->Forma.nFimLinha == FIM_CR;
    if (n == 0) {
        lpEntrada->cbJanela += TerminaConversao(&lpEntrada->Conv, lpFim);
        lpEntrada->bTerminada = TRUE;
        return TRUE;
    }
    lpEntrada->cbJanela += Converte(&lpEntrada->Conv, lpEntrada->Pedaco, (UINT)n, lpFim);
    lpEntrada->lOrigem += n;
    return TRUE;
}

static int LeConvertido(LPENTRADA lpEntrada, LPSTR lpBuffer, UINT cb)
{
    LONG lDisponivel;

    LargaAntes(lpEntrada);
    while (!lpEntrada->bTerminada &&
           lpEntrada->lJanela + (LONG)lpEntrada->cbJanela < lpEntrada->lDado + (LONG)cb) {
        if (!ConvertePedaco(lpEntrada))
            return -1;
        LargaAntes(lpEntrada);
    }
    lDisponivel = lpEntrada->lJanela + (LONG)lpEntrada->cbJanela - lpEntrada->lDado;
    if (lDisponivel < 0)
        lDisponivel = 0;
    if ((LONG)cb > lDisponivel)
        cb = (UINT)lDisponivel;
    memcpy(lpBuffer, lpEntrada->Janela + (lpEntrada->lDado - lpEntrada->lJanela), cb);
    lpEntrada->lDado += (LONG)cb;
    return (int)cb;
}

// From here on the bytes given are converted ones: the conversion starts at
// lDesde, up to which the file's own bytes and the converted ones are the
// same, and the next byte given is the converted one at lPos.
static void ComecaConversao(LPENTRADA lpEntrada, LONG lDesde, LONG lPos)
{
    IniciaConversor(&lpEntrada->Conv, &lpEntrada->Forma);
    lpEntrada->Conv.dwDado = (DWORD)lDesde;
    lpEntrada->Conv.SemForma = lpEntrada->SemForma;
    lpEntrada->Conv.lpDados = lpEntrada->lpDados;
    lpEntrada->bConverte = TRUE;
    lpEntrada->lDado = lPos;
    lpEntrada->lJanela = lDesde;
    lpEntrada->cbJanela = 0;
    // The byte order mark is the file's first three bytes.
    lpEntrada->lOrigem = lDesde == 0 && lpEntrada->Forma.bMarca ? 3 : lDesde;
}

int LeEntrada(LPENTRADA lpEntrada, LPSTR lpBuffer, UINT cb)
{
    LONG lPos = lpEntrada->lOrigem;
    LONG lVisto = lpEntrada->lVisto;
    int n;

    if (cb > ENTRADA_MAXIMO)
        cb = ENTRADA_MAXIMO;
    if (lpEntrada->bConverte)
        return LeConvertido(lpEntrada, lpBuffer, cb);
    n = LeAdiantado(lpEntrada, lPos, lpBuffer, cb);
    if (n < 0 || !Examina(lpEntrada, lpBuffer, (UINT)n, lPos))
        return -1;
    if (FormaConvertida(&lpEntrada->Forma)) {
        // The file's own bytes leave the buffer: past what the conversion
        // gives, the caller finds zeros, as it left it. A caller that moved
        // forward past bytes never given (the LF after a CR that ends a
        // chunk) moved over converted bytes: the conversion starts at the
        // first of them, so that a character they open is skipped whole.
        ComecaConversao(lpEntrada, lVisto < lPos ? lVisto : lPos, lPos);
        int nConvertidos = LeConvertido(lpEntrada, lpBuffer, cb);
        if (nConvertidos >= 0 && nConvertidos < n)
            memset(lpBuffer + nConvertidos, 0, (size_t)(n - nConvertidos));
        return nConvertidos;
    }
    lpEntrada->lOrigem = lPos + n;
    lpEntrada->lDado = lpEntrada->lOrigem;
    return n;
}

void MoveEntrada(LPENTRADA lpEntrada, LONG lDesvio)
{
    lpEntrada->lDado += lDesvio;
    if (!lpEntrada->bConverte)
        lpEntrada->lOrigem = lpEntrada->lDado;
}

void FechaEntrada(LPENTRADA lpEntrada)
{
    if (lpEntrada->hFile != HFILE_ERROR)
        _lclose(lpEntrada->hFile);
    lpEntrada->hFile = HFILE_ERROR;
}
