// Renders a font file at one size into a MappedFont with FreeType,
// monochrome and hinted for it: every pixel is ink or not.
#pragma once

#include <cstdint>
#include <memory>

#include "font_matching.h"
#include "platform/gdi/font_mapper.h"

namespace fontgen {

using platform::FontMetrics;
using platform::Glyph;
using platform::MappedFont;

// Exactly one of the two is positive: the whole cell, or the em size.
struct FontSize {
    int cellHeight;
    int emHeight;
};

// Null when FreeType cannot load the file or it has no Unicode character map.
// The font's family is the file's.
std::unique_ptr<MappedFont> RasterizeFont(const FontFile& file, FontSize size, bool bold);

// The Unicode code point of a Windows-1252 byte, 0 for NUL and for the
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D):
// those get the face's default glyph.
uint32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace fontgen
