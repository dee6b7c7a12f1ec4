// String functions over Windows-1252 bytes. A null string reads as empty.

#include <cstring>

#include "platform/kernel.h"

namespace {

// The small letter of a Windows-1252 capital, accented ones included; any
// other byte is returned as it is.
unsigned char ToSmall(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + ('a' - 'A');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // A grave .. Thorn, not the multiplication sign
        return c + 0x20;
    switch (c) {
    case 0x8A:
        return 0x9A;  // S caron
    case 0x8C:
        return 0x9C;  // OE
    case 0x8E:
        return 0x9E;  // Z caron
    case 0x9F:
        return 0xFF;  // Y diaeresis
    default:
        return c;
    }
}

}  // namespace

LPSTR lstrcpy(LPSTR dest, LPCSTR src)
{
    if (!dest)
        return dest;
    LPSTR out = dest;
    if (src)
        while ((*out = *src++) != '\0')
            out++;
    *out = '\0';
    return dest;
}

LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int count)
{
    if (!dest || count <= 0)
        return dest;
    size_t n = 0;
    if (src) {
        const void* nul = std::memchr(src, '\0', static_cast<size_t>(count - 1));
        n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - src) : static_cast<size_t>(count - 1);
        std::memmove(dest, src, n);
    }
    dest[n] = '\0';
    return dest;
}

LPSTR lstrcat(LPSTR dest, LPCSTR src)
{
    if (!dest)
        return dest;
    lstrcpy(dest + lstrlen(dest), src);
    return dest;
}

int lstrlen(LPCSTR s)
{
    if (!s)
        return 0;
    int n = 0;
    while (s[n] != '\0')
        n++;
    return n;
}

UINT AnsiLowerBuff(LPSTR s, UINT cb)
{
    for (UINT i = 0; s && i < cb; i++)
        s[i] = static_cast<char>(ToSmall(static_cast<unsigned char>(s[i])));
    return cb;
}

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    for (;; a++, b++) {
        unsigned char ca = ToSmall(static_cast<unsigned char>(*a));
        unsigned char cb = ToSmall(static_cast<unsigned char>(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == '\0')
            return 0;
    }
}
