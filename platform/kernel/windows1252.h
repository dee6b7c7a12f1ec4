// Windows-1252, the code page of every text of the system, decoded to Unicode
// for the outside world (terminals, JSON, window captions).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The code point of one byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// value, so that no byte is lost.
char32_t Windows1252CodePoint(unsigned char byte);

// A NUL-terminated Windows-1252 string (null reads as empty) in UTF-8.
std::string Windows1252ToUtf8(const char* text);

// One code point appended to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
