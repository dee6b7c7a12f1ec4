// Reads a face drawn as text (resources/fonts/*.txt): a few header lines,
// then one block per character, each row of the cell drawn with "#" for ink
// and "." for none, the row's length being the advance.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/font_mapper.h"

namespace fontgen {

using platform::FontMetrics;
using platform::Glyph;
using platform::MappedFont;

// A byte the code page defines a printable character for: 0x20 to 0x7E,
// 0xA0 to 0xFF and 0x80 to 0x9F but 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
bool IsPrintableWindows1252(unsigned char byte);

// The byte whose glyph stands for every other: one the code page leaves
// undefined.
inline constexpr unsigned char kDefaultChar = 0x81;

struct GlyphSource {
    std::string copyright;  // at most 59 characters
    std::unique_ptr<MappedFont> font;
};

// The face of `text`. Every printable byte has exactly one block, and the
// default block stands for the other bytes. The metrics are those the header
// states and those the glyphs give: the average width is the mean advance of
// a to z, rounded; the maximum width the widest advance. On a mistake, the
// font is null and `error` is "LINE: what is wrong".
GlyphSource ReadGlyphSource(const std::string& text, std::string* error);

}  // namespace fontgen
