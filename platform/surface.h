// Pixels of a top-level window's client area or of a memory bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "types.h"

namespace platform {

// Each pixel is a COLORREF (0x00BBGGRR), row by row from the top.
struct Surface {
    int width = 0;
    int height = 0;
    bool monochrome = false;  // a 1-bit bitmap: pixels are only black or white
    std::vector<COLORREF> pixels;

    void Resize(int w, int h, COLORREF fill);
    COLORREF& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace platform
