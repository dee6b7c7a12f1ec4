// Windows-1252 as the check names its bytes and characters.
#pragma once

#include <string>

// A byte that stands for a character in Windows-1252: neither one of the
// five it leaves undefined nor a control byte other than tab, CR and LF.
// Inline: the check asks it of every byte of every file.
inline bool IsWindows1252Text(unsigned char b)
{
    if (b >= 0x20 && b < 0x7F)
        return true;
    if (b == '\t' || b == '\r' || b == '\n')
        return true;
    if (b < 0x20 || b == 0x7F)
        return false;
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

// A character for a message: U+2603 "☃".
std::string CharacterNamed(char32_t codePoint);
