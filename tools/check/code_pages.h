// Windows-1252 as the check names its bytes and characters.
#pragma once

#include <string>

// A byte that stands for a character in Windows-1252: neither one of the
// five it leaves undefined nor a control byte other than tab, CR and LF.
bool IsWindows1252Text(unsigned char byte);

// A character for a message: U+2603 "☃".
std::string CharacterNamed(char32_t codePoint);
