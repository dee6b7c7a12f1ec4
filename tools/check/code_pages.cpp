/*
 * Names a character by its hex code point, at least four digits, and adds it quoted in UTF-8
 * unless it is a control code.
 */
#include "tools/check/code_pages.h"

#include <cstdio>

#include "platform/kernel/windows1252.h"

std::string CharacterNamed(char32_t codePoint)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    std::string named = number;
    if (codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0)) {
        named += " \"";
        platform::AppendUtf8(named, codePoint);
        named += '"';
    }
    return named;
}
