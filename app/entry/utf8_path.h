// The programs' strings are UTF-8 on both systems (on Windows through the
// code page their manifest asks for); a path is made from one and told back
// as one explicitly, since a path made straight from a char string on
// Windows reads its bytes in the C library's locale instead.
#pragma once

#include <filesystem>
#include <string>

inline std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string TextOf(const std::filesystem::path& path)
{
    std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}
