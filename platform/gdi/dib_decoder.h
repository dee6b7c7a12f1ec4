// Decoding of device-independent bitmaps: .bmp files and the images of .ico files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace platform::gdi {

// Decodes a .bmp file with 1, 4, 8, 24 or 32 bits per pixel, uncompressed.
// A 1-bit picture whose two colours are black and white becomes a monochrome
// surface. False, with `out` untouched, for anything malformed or unsupported.
bool DecodeBmpFile(const uint8_t* data, size_t size, Surface* out);

// Decodes the device-independent bitmap that starts at `dib` (its info
// header, colour table and bits), `rows` rows high. An icon image stores
// its AND mask after the colour rows; `mask`, when given, receives it as
// width * rows bytes, 1 where the background shows through.
bool DecodeDib(const uint8_t* dib, size_t size, size_t bitsOffset, int rows, Surface* out,
               std::vector<uint8_t>* mask);

}  // namespace platform::gdi
