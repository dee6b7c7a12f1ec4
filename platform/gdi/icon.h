// The pixels of an icon, for hosts that show it outside GDI (window icons,
// message boxes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/surface.h"

namespace platform {

// Copies the icon's colour image into `colour` and its mask into `mask`
// (width * height bytes, row by row, 1 where the background shows through
// and the colour pixel is to be ignored or combined by XOR). False for a
// handle that names no icon.
bool IconImage(HICON icon, Surface* colour, std::vector<uint8_t>* mask);

}  // namespace platform
