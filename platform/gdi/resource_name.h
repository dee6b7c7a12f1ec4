// Resource names as the loading calls receive them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform::gdi {

// A name made by MAKEINTRESOURCE is a number in a pointer; it is looked up
// as "#number". Any other name is a string.
inline std::string ResourceName(LPCSTR name)
{
    auto value = reinterpret_cast<uintptr_t>(name);
    if (value > 0xFFFF)
        return name;
    std::string numbered(1, '#');
    numbered += std::to_string(value);
    return numbered;
}

inline bool IsIntegerResource(LPCSTR name)
{
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

}  // namespace platform::gdi
