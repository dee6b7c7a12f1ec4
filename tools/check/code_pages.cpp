#include "tools/check/code_pages.h"

#include <map>

#include "platform/kernel/windows1252.h"

namespace {

// The length of the UTF-8 sequence at i and its code point; 0 when it is
// not valid (overlong forms, surrogates and values past U+10FFFF included).
size_t Sequence(std::string_view s, size_t i, char32_t* c)
{
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t least;
    if (b < 0x80) {
        *c = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, *c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, *c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, *c = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; k++) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        *c = (*c << 6) | (t & 0x3F);
    }
    if (*c < least || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

bool IsWindows1252Text(unsigned char b)
{
    if (b == '\t' || b == '\r' || b == '\n')
        return true;
    if (b < 0x20 || b == 0x7F)
        return false;
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

bool LooksLikeUtf8(std::string_view bytes, size_t* first)
{
    bool high = false;
    char32_t c;
    for (size_t i = 0; i < bytes.size();) {
        size_t n = Sequence(bytes, i, &c);
        if (n == 0)
            return false;
        if (n > 1 && !high) {
            high = true;
            *first = i;
        }
        i += n;
    }
    return high;
}

bool Windows1252Byte(char32_t codePoint, unsigned char* byte)
{
    static const std::map<char32_t, unsigned char> bytes = [] {
        std::map<char32_t, unsigned char> m;
        for (int b = 0; b < 256; b++)
            if (b < 0x80 || IsWindows1252Text(static_cast<unsigned char>(b)))
                m[platform::Windows1252CodePoint(static_cast<unsigned char>(b))] =
                    static_cast<unsigned char>(b);
        return m;
    }();
    auto found = bytes.find(codePoint);
    if (found == bytes.end())
        return false;
    *byte = found->second;
    return true;
}

bool Utf8ToWindows1252(std::string_view utf8, std::string* out, size_t* offset)
{
    char32_t c;
    unsigned char b;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = Sequence(utf8, i, &c);
        if (n == 0 || !Windows1252Byte(c, &b)) {
            *offset = i;
            return false;
        }
        *out += static_cast<char>(b);
        i += n;
    }
    return true;
}
