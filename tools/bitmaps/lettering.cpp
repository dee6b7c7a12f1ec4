/*
 * Draws text glyph by glyph, turning each ink pixel into a filled square of the lettering's scale.
 * Measure and Draw walk the same glyphs with the same advances, so the box from one predicts the
 * pixels of the other. The centred and right-aligned forms measure first, then move the pen to
 * suit.
 */
#include "lettering.h"

#include <algorithm>
#include <climits>

namespace art {

namespace {

bool Ink(const platform::Glyph& g, int x, int y)
{
    return g.bits[static_cast<size_t>(y) * g.width + x] != 0;
}

}  // namespace

int Lettering::Ascent() const
{
    return font_.Metrics().ascent * scale_;
}

TextBox Lettering::Measure(const std::string& text) const
{
    TextBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const int ascent = font_.Metrics().ascent;
    int pen = 0;
    for (unsigned char byte : text) {
        const platform::Glyph& g = font_.GlyphFor(byte);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (Ink(g, x, y)) {
                    box.left = std::min(box.left, (pen + g.left + x) * scale_);
                    box.right = std::max(box.right, (pen + g.left + x + 1) * scale_);
                    // Glyph rows count down from the line's top, so ink above the baseline comes
                    // out negative: top 3, row 0, ascent 13 and scale 2 give -20.
                    box.top = std::min(box.top, (g.top + y - ascent) * scale_);
                    box.bottom = std::max(box.bottom, (g.top + y + 1 - ascent) * scale_);
                }
        pen += g.advance;
    }
    // Empty or blank text has no ink; its box becomes zero so that callers can subtract the edges.
    if (box.left == INT_MAX)
        box = {0, 0, 0, 0};
    return box;
}

void Lettering::Draw(Picture* picture, int x, int baseline, const std::string& text, Colour c) const
{
    const int top = baseline - Ascent();
    // The pen is already in picture pixels here, so only the glyph's own distances are scaled.
    int pen = x;
    for (unsigned char byte : text) {
        const platform::Glyph& g = font_.GlyphFor(byte);
        for (int y = 0; y < g.height; ++y)
            for (int gx = 0; gx < g.width; ++gx)
                if (Ink(g, gx, y)) {
                    const int px = pen + (g.left + gx) * scale_;
                    const int py = top + (g.top + y) * scale_;
                    picture->Fill(px, py, px + scale_, py + scale_, c);
                }
        pen += g.advance * scale_;
    }
}

void Lettering::DrawCentred(Picture* picture, int centreX, int baseline, const std::string& text,
                            Colour c) const
{
    TextBox box = Measure(text);
    // With ink from 2 to 12 and centre 50, the pen goes to 43 and the ink fills 45 to 54.
    Draw(picture, centreX - (box.right - box.left) / 2 - box.left, baseline, text, c);
}

void Lettering::DrawRight(Picture* picture, int right, int baseline, const std::string& text, Colour c) const
{
    Draw(picture, right - Measure(text).right, baseline, text, c);
}

}  // namespace art
