// Maps a logical font record to one of the platform's raster fonts, whose
// glyphs GDI's text output draws.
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
    int overhang;  // extra width past a run's last advance: 1 for simulated bold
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

// A font at one size with a glyph for each of the 256 bytes of the code page.
class MappedFont {
public:
    MappedFont(std::string family, FontMetrics metrics, std::array<Glyph, 256> glyphs)
        : family_(std::move(family)), metrics_(metrics), glyphs_(std::move(glyphs))
    {}

    const FontMetrics& Metrics() const { return metrics_; }
    // The glyph of a Windows-1252 byte; bytes the code page leaves
    // undefined, and characters the face lacks, show the face's default glyph.
    const Glyph& GlyphFor(unsigned char windows1252Byte) const { return glyphs_[windows1252Byte]; }
    // The face name (Windows-1252); empty for the built-in box font used
    // when no font resource can be read at all.
    const std::string& Family() const { return family_; }

private:
    std::string family_;
    FontMetrics metrics_;
    std::array<Glyph, 256> glyphs_;
};

// The font for a logical font record, chosen among the raster fonts bound
// into the platform (resources/fonts) as ChooseFont describes: the face of
// that name or else every face, the nearest size that exists (never a
// scaled one), then the nearest weight. lfHeight > 0 asks for a cell height
// in pixels, < 0 for a character height (the em: cell minus internal
// leading), 0 for the default cell of 12 pixels. Point sizes convert at
// 96 dpi, rounded: the 8-point font of dialog boxes is lfHeight -11. A bold
// request (lfWeight 600 or more) that finds only a lighter font gets that
// font made bold (simulated_bold.h), at FW_BOLD. Should no font resource be readable, a
// built-in box font of the requested size keeps text visible. The result
// lives as long as the process.
const MappedFont& MapFont(const LOGFONT& lf);

}  // namespace platform
