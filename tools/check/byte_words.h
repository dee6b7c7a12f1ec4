// Tests of eight bytes at a time, for the checks that look at every byte of
// a file: a word that fails them holds nothing the check looks for.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr uint64_t kWordOnes = 0x0101010101010101ull;
inline constexpr uint64_t kWordTops = 0x8080808080808080ull;

// The eight bytes from `at`, which has eight bytes after it.
inline uint64_t WordAt(std::string_view bytes, size_t at)
{
    uint64_t w;
    std::memcpy(&w, bytes.data() + at, 8);
    return w;
}

// Whether one of the eight bytes is c.
inline bool WordHas(uint64_t w, char c)
{
    uint64_t v = w ^ (static_cast<unsigned char>(c) * kWordOnes);
    return ((v - kWordOnes) & ~v & kWordTops) != 0;
}

// Whether one of the eight bytes is a line end.
inline bool WordHasLineEnd(uint64_t w)
{
    return WordHas(w, '\r') || WordHas(w, '\n');
}

// Whether all eight bytes are printable ASCII, 0x20 to 0x7E.
inline bool WordIsPrintable(uint64_t w)
{
    uint64_t below = (w - 0x20 * kWordOnes) & ~w & kWordTops;
    uint64_t above = ((w + kWordOnes) | w) & kWordTops;
    return (below | above) == 0;
}
