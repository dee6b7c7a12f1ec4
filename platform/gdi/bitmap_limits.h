// The largest bitmap the layer makes, so that a corrupt size never turns
// into a huge allocation.
#pragma once

#include <cstdint>

namespace platform::gdi {

constexpr int kMaxBitmapSide = 8192;
constexpr int64_t kMaxBitmapPixels = int64_t{16} << 20;

inline bool BitmapSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

}  // namespace platform::gdi
