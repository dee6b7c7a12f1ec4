// Windows-1252, the code page of every text of the system, decoded to Unicode
// for the outside world (terminals, JSON, window captions).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The code points of the bytes 0x80 to 0x9F; every other byte has the code
// point of its own value.
inline constexpr char16_t kWindows1252HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code point of one byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// value, so that no byte is lost.
constexpr char32_t Windows1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kWindows1252HighControls[byte - 0x80];
    return byte;
}

// A NUL-terminated Windows-1252 string (null reads as empty) in UTF-8.
std::string Windows1252ToUtf8(const char* text);

// One code point appended to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
