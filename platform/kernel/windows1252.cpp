/*
 * Turns Windows-1252 text into UTF-8 by looking up the code point of each byte and appending it in
 * as few bytes as it needs.
 */
#include "platform/kernel/windows1252.h"

namespace platform {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The euro sign, byte 0x80 and code point 0x20AC, comes here and becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Windows1252ToUtf8(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (; *text; text++)
        AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(*text)));
    return out;
}

}  // namespace platform
