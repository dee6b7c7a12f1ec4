// Maps a logical font record to an installed face and renders its glyphs
// as 1-bit cells for GDI's text output.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace platform {

// Cell metrics in pixels; height = ascent + descent.
struct FontMetrics {
    int height;
    int ascent;
    int descent;
    int internalLeading;
    int externalLeading;
    int aveCharWidth;
    int maxCharWidth;
    int weight;
};

// One character as drawn: the pen advances by `advance`; the glyph's
// top-left pixel goes at (penX + left, cellTop + top). `bits` holds
// width * height bytes, rows top-down, 1 for ink and 0 for none.
struct Glyph {
    int advance;
    int left;
    int top;
    int width;
    int height;
    std::vector<uint8_t> bits;
};

class MappedFont {
public:
    virtual ~MappedFont() = default;
    virtual const FontMetrics& Metrics() const = 0;
    // The glyph of a Windows-1252 byte; bytes the code page leaves
    // undefined, and characters the face lacks, get the default glyph.
    virtual const Glyph& GlyphFor(unsigned char windows1252Byte) const = 0;
};

// The font for a logical font record, made on first request and kept for
// the life of the process. lfHeight > 0 is the cell height in pixels,
// < 0 the character height (cell minus internal leading), 0 asks for
// the default cell of 12 pixels. lfWeight >= 600 is bold. The face name
// is matched through fontconfig; an unknown face falls back to a sans
// face, and with no usable face at all a built-in box font is returned.
const MappedFont& MapFont(const LOGFONT& lf);

// The Unicode code point of a Windows-1252 byte, 0 for the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
uint32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace platform
