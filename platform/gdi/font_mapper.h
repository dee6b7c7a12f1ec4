// Maps a logical font record to an installed face and renders its glyphs
// as 1-bit cells for GDI's text output.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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
// width * height bytes, rows top-down, 1 for ink and 0 for none. Ink never
// falls above or below the character cell.
struct Glyph {
    int advance;
    int left;
    int top;
    int width;
    int height;
    std::vector<uint8_t> bits;
};

// A font at one size with all 256 glyphs of the code page rendered.
class MappedFont {
public:
    MappedFont(std::string family, FontMetrics metrics, std::array<Glyph, 256> glyphs)
        : family_(std::move(family)), metrics_(metrics), glyphs_(std::move(glyphs))
    {}

    const FontMetrics& Metrics() const { return metrics_; }
    // The glyph of a Windows-1252 byte; bytes the code page leaves
    // undefined, and characters the face lacks, show the face's default glyph.
    const Glyph& GlyphFor(unsigned char windows1252Byte) const { return glyphs_[windows1252Byte]; }
    // The installed family the font was rendered from; empty for the
    // built-in box font used when no face can be loaded at all.
    const std::string& Family() const { return family_; }

private:
    std::string family_;
    FontMetrics metrics_;
    std::array<Glyph, 256> glyphs_;
};

// The font for a logical font record, made on first request and kept for
// the life of the process (the same object for the same request).
// lfHeight > 0 is the cell height in pixels, < 0 the character height (the
// em size: cell minus internal leading), 0 the default cell of 12 pixels;
// sizes are limited to 128 pixels. Point sizes convert at 96 dpi, rounded:
// the 8-point font of dialog boxes is lfHeight -11, a 13-pixel cell.
// lfWeight >= 600 is bold. The face name (Windows-1252) is matched through
// fontconfig, preferring Liberation Sans and then DejaVu Sans when the face
// is not installed; with no loadable face at all a built-in box font keeps
// text visible.
const MappedFont& MapFont(const LOGFONT& lf);

// The Unicode code point of a Windows-1252 byte, 0 for NUL and for the
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
uint32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace platform
