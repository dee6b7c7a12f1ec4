// Renders a font file at one size into a MappedFont with FreeType,
// monochrome and hinted for it: every pixel is ink or not.
#pragma once

#include <memory>

#include "platform/gdi/font_mapper.h"
#include "platform/gdi/font_matching.h"

namespace platform {

// Exactly one of the two is positive: the whole cell, or the em size.
struct FontSize {
    int cellHeight;
    int emHeight;
};

// Null when FreeType cannot load the file or it has no Unicode character map.
std::unique_ptr<MappedFont> RasterizeFont(const FontFile& file, FontSize size, bool bold);

}  // namespace platform
