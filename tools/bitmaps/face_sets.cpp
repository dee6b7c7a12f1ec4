// What each of the twelve buttons shows, and where its focus rectangle goes.
#include <algorithm>
#include <string>
#include <vector>

#include "button_faces.h"
#include "fonts.h"

namespace art {

namespace {

constexpr int kBarHeight = 36;
constexpr int kDatabaseHeight = 31;
// Distance in pixels from one caption baseline to the next, whatever the height of the letters.
constexpr int kLineStep = 11;
constexpr int kShadow = 1;

// Moves each side outwards, so the width grows by 2 * dx and the height by 2 * dy.
Box Grow(Box b, int dx, int dy)
{
    return {b.left - dx, b.top - dy, b.right + dx, b.bottom + dy};
}

Box Union(Box a, Box b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Centred lines of caption text: each line centred on `centreX`, the block
// centred on `centreY` by its capital height, so descenders hang below.
struct Caption {
    std::vector<std::string> lines;
    // Drawing origin of each line, in step with `lines`; Draw reads both with the same index.
    std::vector<int> x;
    int firstBaseline = 0;
    // Bounds of all the lines together, in layer coordinates. Draw ignores it; the focus rectangle
    // is built from it, so whoever moves `x` must move this too.
    Box ink{};

    Caption(std::vector<std::string> text, int centreX, int centreY) : lines(std::move(text))
    {
        const Lettering& font = CaptionFont();
        // Measure gives boxes relative to the baseline with up as negative, hence the minus sign.
        int capHeight = -font.Measure("H").top;
        int blockHeight = capHeight + kLineStep * static_cast<int>(lines.size() - 1);
        // With capitals 8 high, two lines and centreY 18, the block is 8 + 11 = 19 high and the
        // baselines fall on 18 - 9 + 8 = 17 and 28.
        firstBaseline = centreY - blockHeight / 2 + capHeight;
        for (size_t i = 0; i < lines.size(); ++i) {
            TextBox box = font.Measure(lines[i]);
            int width = box.right - box.left;
            // Subtracting box.left centres the visible ink rather than the drawing origin.
            int left = centreX - width / 2 - box.left;
            x.push_back(left);
            int baseline = firstBaseline + kLineStep * static_cast<int>(i);
            Box placed{left + box.left, baseline + box.top, left + box.right, baseline + box.bottom};
            // The first line replaces the zero box; a union with it would stretch the ink to the
            // layer's corner at 0,0.
            ink = i == 0 ? placed : Union(ink, placed);
        }
    }

    void Draw(Picture* layer) const
    {
        for (size_t i = 0; i < lines.size(); ++i)
            CaptionFont().Draw(layer, x[i], firstBaseline + kLineStep * static_cast<int>(i), lines[i], Black);
    }
};

// The focus rectangle never reaches into the bevel.
Box WithinField(Box b, int width, int height)
{
    // The outline and the three bevel rings take pixels 0 to 3 and the last four. At width 44 the
    // half-open right limit is 40, so column 39 is the last one allowed.
    return {std::max(b.left, 4), std::max(b.top, 4), std::min(b.right, width - 4),
            std::min(b.bottom, height - 4)};
}

FaceSet CaptionSet(const std::string& prefix, int bitmapWidth, int shownWidth, int height, bool hasDisabled,
                   std::vector<std::string> lines)
{
    // Centred on the shown width, because the filler columns to its right are not part of the
    // button.
    Caption caption(std::move(lines), shownWidth / 2, height / 2);
    Box focus = Grow(caption.ink, 2, 1);
    focus.right += 1;
    focus.bottom += 1;
    focus = WithinField(focus, shownWidth, height);
    // The lambda keeps its own copy of the caption, since it runs after this function has
    // returned. It ignores the pressed flag: DrawFace itself shifts the whole layer by 2 pixels.
    return {prefix, bitmapWidth, shownWidth,
            height, hasDisabled, [caption](Picture* layer, bool) { caption.Draw(layer); },
            focus};
}

// A big letter in colour with a shadow down and right, then a word: the
// focus rectangle goes around the word only.
FaceSet GlyphAndWordSet(const std::string& prefix, int bitmapWidth, int shownWidth, bool hasDisabled,
                        const std::string& glyph, Colour colour, const std::string& word)
{
    const Lettering& big = LargeFont(2);
    TextBox g = big.Measure(glyph);
    TextBox wbox = CaptionFont().Measure(word);
    const int gap = 5;
    int glyphWidth = g.right - g.left + kShadow;
    int total = glyphWidth + gap + (wbox.right - wbox.left);
    int left = shownWidth / 2 - total / 2;
    int glyphX = left - g.left;
    int glyphHeight = g.bottom - g.top + kShadow;
    int glyphBaseline = kBarHeight / 2 - glyphHeight / 2 - g.top;

    // Centre 0 is provisional: Caption settles the baseline here, and the shift below puts the
    // word's left edge `gap` pixels after the glyph and its shadow.
    Caption caption({word}, 0, kBarHeight / 2);
    int wordShift = left + glyphWidth + gap - caption.ink.left;
    caption.x[0] += wordShift;
    caption.ink.left += wordShift;
    caption.ink.right += wordShift;
    Box focus = Grow(caption.ink, 2, 1);
    focus.right += 1;
    focus.bottom += 1;
    focus = WithinField(focus, shownWidth, kBarHeight);

    // The font is held by reference, so it must outlive the face set; everything else is copied.
    auto draw = [=, &big](Picture* layer, bool pressed) {
        // The shadow goes first so that the coloured letter covers it where they overlap.
        big.Draw(layer, glyphX + kShadow, glyphBaseline + kShadow, glyph, pressed ? Black : Grey);
        big.Draw(layer, glyphX, glyphBaseline, glyph, colour);
        caption.Draw(layer);
    };
    return {prefix, bitmapWidth, shownWidth, kBarHeight, hasDisabled, draw, focus};
}

enum class Arrow { First, Previous, Next, Last };

// The move buttons: a solid triangle of 45-degree sides, with a bar for
// first and last.
FaceSet ArrowSet(const std::string& prefix, int width, Arrow arrow)
{
    const int half = 6;  // the triangle is 2 * half + 1 rows tall and half + 1 columns wide
    const int barWidth = 2, barGap = 1;
    bool hasBar = arrow == Arrow::First || arrow == Arrow::Last;
    bool pointsLeft = arrow == Arrow::First || arrow == Arrow::Previous;
    int glyphWidth = (half + 1) + (hasBar ? barGap + barWidth : 0);
    // For TOP, 32 wide, the glyph takes 10 columns from 16 - 5 = 11: bar on 11 and 12, gap on 13,
    // triangle on 14 to 20. BOT mirrors this within the same columns.
    int left = width / 2 - glyphWidth / 2;
    int centreY = kDatabaseHeight / 2;

    auto draw = [=](Picture* layer, bool) {
        int triangleLeft = left + (hasBar && pointsLeft ? barWidth + barGap : 0);
        // Column c counts from the tip and is 2 * c + 1 rows tall: 1 pixel at c = 0, 13 at the
        // base. Pointing right only reverses the order of the columns.
        for (int c = 0; c <= half; ++c) {
            int x = pointsLeft ? triangleLeft + c : triangleLeft + half - c;
            layer->VLine(x, centreY - c, centreY + c, Black);
        }
        if (hasBar) {
            int barLeft = pointsLeft ? left : left + half + 1 + barGap;
            layer->Fill(barLeft, centreY - half, barLeft + barWidth, centreY + half + 1, Black);
        }
    };
    Box glyph{left, centreY - half, left + glyphWidth, centreY + half + 1};
    return {prefix,
            width,
            width,
            kDatabaseHeight,
            true,
            draw,
            WithinField(Grow(glyph, 3, 2), width, kDatabaseHeight)};
}

}  // namespace

std::vector<FaceSet> ProgramFaceSets()
{
    // The LIG caption is split inside a word because a hex escape takes in every hex digit after
    // it, and the "e" would become part of \xF5.
    return {
        CaptionSet("PRI", 80, 77, kBarHeight, true, {"Principal"}),
        CaptionSet("SER", 68, 66, kBarHeight, true, {"Servi\xE7os", "Quilvar"}),
        CaptionSet("LIG", 98, 97, kBarHeight, true,
                   {"Liga\xE7\xF5"
                    "es",
                    "Internacionais"}),
        CaptionSet("BD", 72, 71, kBarHeight, true, {"Bases", "de Dados"}),
        GlyphAndWordSet("AJU", 86, 84, true, "?", Blue, "Ajuda"),
        GlyphAndWordSet("SAI", 73, 69, false, "S", Green, "Sair"),
        ArrowSet("TOP", 32, Arrow::First),
        ArrowSet("PRE", 28, Arrow::Previous),
        CaptionSet("LIS", 44, 44, kDatabaseHeight, false, {"Lista"}),
        ArrowSet("NEX", 28, Arrow::Next),
        ArrowSet("BOT", 32, Arrow::Last),
        CaptionSet("TEM", 44, 44, kDatabaseHeight, false, {"Tema"}),
    };
}

}  // namespace art
