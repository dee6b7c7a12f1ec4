/*
 * Converts an input in one go. It first fills a FORMA with the byte order mark, the first line end
 * and the encoding, all found over the whole input, then returns the input unchanged or runs the
 * converter over what follows the mark.
 */
#include "fuzz/forma_inteira.h"

#include <cstring>
#include <string_view>

#include "catalogue/conversao.h"

namespace fuzzing {

std::string ConvertedWhole(const uint8_t* data, size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    FORMA form = {};
    form.bMarca = in.substr(0, 3) == "\xEF\xBB\xBF";
    size_t end = in.find_first_of("\r\n");
    // Only the first line end counts: "a\r\nb\n" gives FIM_CRLF. A CR as the last byte gives
    // FIM_CR, without looking past the end.
    if (end != std::string_view::npos)
        form.nFimLinha = in[end] == '\n' ? FIM_LF : end + 1 < size && in[end + 1] == '\n' ? FIM_CRLF : FIM_CR;
    bool high = false;
    for (unsigned char c : in)
        high = high || c >= 0x80;
    VALIDACAO utf8;
    IniciaValidacao(&utf8);
    ValidaUtf8(&utf8, in.data(), static_cast<UINT>(size));
    // Without a byte of 0x80 or above, nCodigo keeps its zero.
    if (high)
        form.nCodigo = Utf8Completo(&utf8) ? CODIGO_UTF8 : CODIGO_1252;
    if (!FormaConvertida(&form))
        return std::string(in);

    std::string_view text = in.substr(form.bMarca ? 3 : 0);
    CONVERSOR conversion;
    IniciaConversor(&conversion, &form);
    // Twice the text leaves room for one-byte line ends that become two.
    std::string out(2 * text.size() + 2, '\0');
    size_t n = Converte(&conversion, text.data(), static_cast<UINT>(text.size()), out.data());
    n += TerminaConversao(&conversion, out.data() + n);
    out.resize(n);
    return out;
}

}  // namespace fuzzing
