// Names compared without regard to the letter case of A to Z alone, as
// class, face, resource and file names are.
#pragma once

namespace platform {

inline bool SameIgnoringAsciiCase(const char* a, const char* b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
    }
    return lower(*a) == lower(*b);
}

}  // namespace platform
