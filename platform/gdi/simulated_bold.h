// Bold made from a font that has no bold design: every glyph is drawn a
// second time one pixel to the right and advances one pixel more, and a run
// of text reaches one pixel (the overhang) past its last advance.
#pragma once

#include <memory>

#include "platform/gdi/font_mapper.h"

namespace platform {

// The ink of `glyph` OR the same ink one pixel to the right.
inline Glyph SimulatedBoldGlyph(const Glyph& glyph)
{
    Glyph bold = glyph;
    if (glyph.advance > 0)
        bold.advance = glyph.advance + 1;
    if (glyph.width <= 0 || glyph.height <= 0)
        return bold;
    bold.width = glyph.width + 1;
    bold.bits.assign(size_t(bold.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        const uint8_t* from = glyph.bits.data() + size_t(y) * glyph.width;
        uint8_t* to = bold.bits.data() + size_t(y) * bold.width;
        for (int x = 0; x < glyph.width; ++x) {
            if (from[x]) {
                to[x] = 1;
                to[x + 1] = 1;
            }
        }
    }
    return bold;
}

inline std::unique_ptr<MappedFont> SimulateBold(const MappedFont& font, int weight)
{
    FontMetrics metrics = font.Metrics();
    metrics.aveCharWidth += 1;
    metrics.maxCharWidth += 1;
    metrics.weight = weight;
    metrics.overhang = 1;
    std::array<Glyph, 256> glyphs;
    for (int c = 0; c < 256; ++c)
        glyphs[size_t(c)] = SimulatedBoldGlyph(font.GlyphFor(static_cast<unsigned char>(c)));
    return std::make_unique<MappedFont>(font.Family(), metrics, std::move(glyphs));
}

}  // namespace platform
