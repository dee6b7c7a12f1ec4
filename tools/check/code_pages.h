// UTF-8 and Windows-1252, as the check and the converter tell them apart.
#pragma once

#include <string>
#include <string_view>

// A byte that stands for a character in Windows-1252: neither one of the
// five it leaves undefined nor a control byte other than tab, CR and LF.
bool IsWindows1252Text(unsigned char byte);

// True when the bytes are valid UTF-8 and hold at least one byte above 127:
// Windows-1252 text with accented letters practically never is. *first is
// then the offset of the first such byte.
bool LooksLikeUtf8(std::string_view bytes, size_t* first);

// The Windows-1252 byte of a code point; false when it has none.
bool Windows1252Byte(char32_t codePoint, unsigned char* byte);

// Decodes valid UTF-8 into Windows-1252. False at the first character that
// has no Windows-1252 form, with *offset its offset in the input.
bool Utf8ToWindows1252(std::string_view utf8, std::string* out, size_t* offset);
