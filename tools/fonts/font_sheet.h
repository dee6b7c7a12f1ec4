// A picture of every glyph of the faces, at their size and four times it,
// for review (docs/fonts.png).
#pragma once

#include <string>
#include <vector>

#include "glyph_source.h"

namespace fontgen {

struct SheetFace {
    std::string title;  // Windows-1252, drawn above the face's glyphs
    const MappedFont* font;
};

// Each face's title in `lettering`, then its glyphs of 0x20 to 0xFF in
// rows of sixteen, once as drawn and once four times as large. False when
// the PNG file cannot be written.
bool WriteFontSheet(const std::vector<SheetFace>& faces, const MappedFont& lettering,
                    const std::string& path);

}  // namespace fontgen
