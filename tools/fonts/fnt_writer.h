// Writes a font in the platform's raster font layout
// (platform/gdi/raster_font_layout.h): all 256 characters, 1 bit per pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyph_source.h"

namespace fontgen {

struct FontLabels {
    std::string face;       // the face name the file is known by
    std::string copyright;  // at most 59 characters
    int defaultChar;        // the byte whose glyph stands for missing characters
};

// The file's bytes. Ink below the cell is left out: a glyph's rows run from
// its top to the bottom of the cell at most.
std::vector<uint8_t> WriteRasterFont(const MappedFont& font, const FontLabels& labels);

}  // namespace fontgen
