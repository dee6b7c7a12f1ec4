/*
 * Sorts bytes into Windows-1252 text or not by fixed ranges, and names code points for messages.
 */
#include "tools/check/code_pages.h"

#include <cstdio>

#include "platform/kernel/windows1252.h"

bool IsWindows1252Text(unsigned char b)
{
    if (b == '\t' || b == '\r' || b == '\n')
        return true;
    if (b < 0x20 || b == 0x7F)
        return false;
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

std::string CharacterNamed(char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    std::string named = number;
    // Control characters get the number alone: 0x85 gives U+0085, while 0xE9 gives U+00E9 "é".
    if (codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
        named += " \"";
        platform::AppendUtf8(named, codePoint);
        named += '"';
    }
    return named;
}
