// The conversion of a file's bytes given in pieces: every case gives the
// same bytes and the same characters without a Windows-1252 form wherever
// the pieces are cut, also inside the words the plain runs are copied by.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/conversao.h"

namespace {

struct Caso {
    const char* nome;
    int nCodigo;
    int nFimLinha;
    std::string origem;
    std::string esperado;
    // Offsets count in the whole output, not in the piece. In "Pre\xE7o 10 \x80\r\n? e ?." the two
    // marks stand at 12 and 16. A broken sequence also gives "?" but is not noted here.
    std::vector<std::pair<DWORD, DWORD>> semForma;  // offset of the "?", code point
};

using Notas = std::vector<std::pair<DWORD, DWORD>>;

// Gets back as lpDados the pointer that Converta stored in the converter, so that must point to a
// Notas that outlives the conversion.
void Nota(LPVOID lpDados, DWORD dwPosicao, DWORD dwCodigo)
{
    static_cast<Notas*>(lpDados)->push_back({dwPosicao, dwCodigo});
}

// The case converted in two pieces, cut at `corte`.
std::string Converta(const Caso& caso, size_t corte, Notas* notas)
{
    FORMA forma = {FALSE, caso.nCodigo, caso.nFimLinha};
    CONVERSOR conv;
    IniciaConversor(&conv, &forma);
    conv.SemForma = Nota;
    conv.lpDados = notas;
    std::string saida;
    for (auto [de, ate] : {std::pair<size_t, size_t>{0, corte}, {corte, caso.origem.size()}}) {
        // Two bytes for each source byte, since an LF may become CR LF, and one more for a
        // sequence left open by the piece before: a piece of just LF can then give "?", CR and LF,
        // which is 2 * 1 + 1.
        std::string destino(2 * (ate - de) + 1, '\xEE');
        UINT n = Converte(&conv, caso.origem.data() + de, static_cast<UINT>(ate - de), destino.data());
        saida.append(destino.data(), n);
    }
    // A sequence still open at the end of the data comes out here as a single "?"; only the
    // returned count is appended.
    char fim[1];
    saida.append(fim, TerminaConversao(&conv, fim));
    EXPECT_EQ(conv.dwDado, saida.size());
    return saida;
}

// Some literals are split after an escape because \xA9 followed by "b" would be read as one longer
// hex number.
const Caso kCasos[] = {
    {"line ends inside and at the edges of words",
     CODIGO_1252,
     FIM_LF,
     "abcdefg\nhijklmnop\n\nq\nrstuvwxyz01234\n",
     "abcdefg\r\nhijklmnop\r\n\r\nq\r\nrstuvwxyz01234\r\n",
     {}},
    {"CR alone, LF alone and CR LF",
     CODIGO_1252,
     FIM_CR,
     "a\rbcdefghij\r\nk\nl\r\r\n\n",
     "a\r\nbcdefghij\r\nk\r\nl\r\n\r\n\r\n",
     {}},
    {"bytes above 127 kept when not decoding",
     CODIGO_1252,
     FIM_LF,
     "Servi\xE7o\nA\xC3\xA9\n",
     "Servi\xE7o\r\nA\xC3\xA9\r\n",
     {}},
    {"accented letters at each place of a word",
     CODIGO_UTF8,
     FIM_CRLF,
     "\xC3\xA9"
     "bcdefg\xC3\xA7"
     "0123456\xC3\xA3xyz\xC2\xA0",
     "\xE9"
     "bcdefg\xE7"
     "0123456\xE3xyz\xA0",
     {}},
    {"three and four bytes, the euro sign and none",
     CODIGO_UTF8,
     FIM_LF,
     "Pre\xC3\xA7o 10 \xE2\x82\xAC\n\xC4\x80 e \xF0\x9F\x98\x80.\n",
     "Pre\xE7o 10 \x80\r\n? e ?.\r\n",
     {{12, 0x100}, {16, 0x1F600}}},
    {"a control character of two bytes, which has none",
     CODIGO_UTF8,
     FIM_CRLF,
     "abcdef\xC2\x85yz",
     "abcdef?yz",
     {{6, 0x85}}},
    {"a sequence broken off by a plain byte and by a line end",
     CODIGO_UTF8,
     FIM_LF,
     "abcdefgh\xC3x\xE2\x82\n\xC3\xA9",
     "abcdefgh?x?\r\n\xE9",
     {}},
    {"a sequence cut by the end of the data", CODIGO_UTF8, FIM_LF, "abcdefghijk\xE2\x82", "abcdefghijk?", {}},
};

TEST(Conversao, EveryCaseGivesTheSameBytesWhereverThePiecesAreCut)
{
    for (const Caso& caso : kCasos) {
        // The cuts at 0 and at the full size leave one piece empty, so the undivided conversion is
        // tried too.
        for (size_t corte = 0; corte <= caso.origem.size(); corte++) {
            // New for each cut, as Nota only appends.
            Notas notas;
            EXPECT_EQ(Converta(caso, corte, &notas), caso.esperado) << caso.nome << ", cut at " << corte;
            EXPECT_EQ(notas, caso.semForma) << caso.nome << ", cut at " << corte;
        }
    }
}

}  // namespace
