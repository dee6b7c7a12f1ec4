/*
 * Builds a fixed-width font in memory, with its proportions worked out from the cell height alone.
 * One hollow box is drawn once and copied to the byte values, except space and 0xA0, which advance
 * without ink.
 */
#include "platform/gdi/box_font.h"

#include <algorithm>

namespace platform {
namespace {

// A hollow rectangle standing on the baseline, from the cap line down.
Glyph BoxGlyph(int advance, int capTop, int ascent)
{
    Glyph glyph{};
    glyph.advance = advance;
    glyph.left = 0;
    glyph.top = capTop;
    // One column less than the advance keeps a gap between neighbouring boxes.
    glyph.width = std::max(1, advance - 1);
    glyph.height = std::max(1, ascent - capTop);
    glyph.bits.assign(size_t(glyph.width) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const bool edge = y == 0 || y == glyph.height - 1 || x == 0 || x == glyph.width - 1;
            glyph.bits[size_t(y) * glyph.width + x] = edge;
        }
    }
    return glyph;
}

}  // namespace

std::unique_ptr<MappedFont> MakeBoxFont(int cellHeight, bool bold)
{
    // Zero, negative and tiny heights are raised to 2.
    const int cell = std::max(2, cellHeight);
    FontMetrics metrics{};
    metrics.height = cell;
    metrics.descent = cell / 6;
    metrics.ascent = cell - metrics.descent;
    metrics.internalLeading = cell / 6;
    metrics.externalLeading = 0;
    // About 5/12 of the height, rounded: a cell of 16 gives 86 / 12 = 7, or 8 in bold. Its box
    // then runs from row 4 to the ascent of 14, so it is 10 rows high.
    metrics.aveCharWidth = std::max(2, (cell * 5 + 6) / 12) + (bold ? 1 : 0);
    metrics.maxCharWidth = metrics.aveCharWidth;
    metrics.weight = bold ? FW_BOLD : FW_NORMAL;

    const Glyph box = BoxGlyph(metrics.aveCharWidth, cell / 4, metrics.ascent);
    Glyph blank{};
    blank.advance = metrics.aveCharWidth;

    std::array<Glyph, 256> glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const bool space = byte == ' ' || byte == 0xA0;
        glyphs[size_t(byte)] = space ? blank : box;
    }
    return std::make_unique<MappedFont>(std::string(), metrics, std::move(glyphs));
}

}  // namespace platform
