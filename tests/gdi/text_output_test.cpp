// Text output: the character cell painted in the background colour, glyph ink
// in the text colour, alignment, clipping, extents and metrics.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/gdi/font_mapper.h"

using namespace gdi_test;
using Picture = std::vector<std::string>;

namespace {

// Fields not set here stay zero. A positive height asks for a cell height, where a negative one
// would ask for a character height.
LOGFONT SansFont(int height, int weight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = static_cast<int16_t>(height);
    lf.lfWeight = static_cast<int16_t>(weight);
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return lf;
}

// A canvas with the program's sans font (asked for as 12 pixels) selected,
// blue text on light grey.
class TextCanvas : public Canvas {
public:
    // The canvas is filled with white while the text background is light grey, so a painted cell
    // can be told from untouched surface.
    TextCanvas(int width, int height) : Canvas(width, height, kWhite), lf_(SansFont(12))
    {
        font_ = CreateFontIndirect(&lf_);
        old_ = SelectObject(dc(), font_);
        SetTextColor(dc(), kBlue);
        SetBkColor(dc(), kLight);
    }
    ~TextCanvas()
    {
        // A font must not be deleted while it is selected. The context is still alive here,
        // because the base class is destroyed after this body has run.
        SelectObject(dc(), old_);
        DeleteObject(font_);
    }
    // Maps the same request the selected font was created from, so expectations use the glyphs and
    // metrics of the font being drawn.
    const platform::MappedFont& Mapped() const { return platform::MapFont(lf_); }

private:
    LOGFONT lf_;
    HFONT font_;
    HGDIOBJ old_;
};

// What a run should look like, built from the mapper's glyphs: the cell in
// `paper` (unless transparent), ink where the glyph bits are set.
Picture Expected(const platform::MappedFont& font, int canvasW, int canvasH, int left, int top,
                 const char* text, bool opaque)
{
    Picture rows(canvasH, std::string(canvasW, 'W'));
    int width = 0;
    for (const char* p = text; *p; ++p)
        width += font.GlyphFor(static_cast<unsigned char>(*p)).advance;
    int height = font.Metrics().height;
    // Drops pixels outside the run's cell as well as outside the canvas, so ink that overhangs the
    // cell is not expected to appear.
    auto put = [&](int x, int y, char c) {
        if (x >= left && x < left + width && y >= top && y < top + height && x >= 0 && x < canvasW &&
            y >= 0 && y < canvasH)
            rows[y][x] = c;
    };
    // The paper goes down first, since the ink must overwrite it.
    if (opaque)
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                put(x, y, '.');
    int pen = left;
    for (const char* p = text; *p; ++p) {
        const platform::Glyph& g = font.GlyphFor(static_cast<unsigned char>(*p));
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.bits[gy * g.width + gx])
                    put(pen + g.left + gx, top + g.top + gy, 'B');
        pen += g.advance;
    }
    return rows;
}

int Count(const Picture& picture, char c)
{
    int n = 0;
    for (const std::string& row : picture)
        n += static_cast<int>(std::count(row.begin(), row.end(), c));
    return n;
}

TEST(TextOut, PaintsTheWholeCellInTheBackgroundColourWithInkOnIt)
{
    TextCanvas canvas(60, 20);
    EXPECT_TRUE(TextOut(canvas.dc(), 3, 2, "Ag\xE7", 3));
    Picture picture = canvas.Picture();
    EXPECT_EQ(picture, Expected(canvas.Mapped(), 60, 20, 3, 2, "Ag\xE7", true));
    // Guards against a blank font, with which the expected and the drawn picture would agree
    // without any ink.
    EXPECT_GT(Count(picture, 'B'), 0);
    DWORD extent = GetTextExtent(canvas.dc(), "Ag\xE7", 3);
    // The surface around the run is white, so blue and grey pixels together must number the cell's
    // width times its height, held in the low and high words of the extent.
    EXPECT_EQ(Count(picture, 'B') + Count(picture, '.'), LOWORD(extent) * HIWORD(extent));
}

TEST(TextOut, TransparentModeChangesOnlyTheInk)
{
    TextCanvas canvas(60, 20);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 3, 2, "Wq", 2);
    EXPECT_EQ(canvas.Picture(), Expected(canvas.Mapped(), 60, 20, 3, 2, "Wq", false));
}

TEST(TextOut, RightAlignedTextEndsJustBeforeItsReferencePoint)
{
    TextCanvas right(80, 16), left(80, 16);
    // The escaped backslash is one character, so the text is four characters long.
    const char* text = "4\\10";
    int width = LOWORD(GetTextExtent(right.dc(), text, 4));
    SetTextAlign(right.dc(), TA_RIGHT);
    TextOut(right.dc(), 70, 1, text, 4);
    // The same run aligned left from 70 - width must cover the same pixels, so column 69 is the
    // last one painted and column 70 stays white.
    TextOut(left.dc(), 70 - width, 1, text, 4);
    EXPECT_EQ(right.Picture(), left.Picture());
    int height = HIWORD(GetTextExtent(right.dc(), text, 4));
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(right.At(70, y), kWhite);
        EXPECT_EQ(right.At(69, y) != kWhite, y >= 1 && y < 1 + height) << y;
    }
}

TEST(TextOut, UpdatingTheCurrentPositionChainsRuns)
{
    TextCanvas chained(80, 16), whole(80, 16);
    SetTextAlign(chained.dc(), TA_UPDATECP);
    // With TA_UPDATECP the coordinates passed to TextOut are ignored: the first run starts at this
    // position, and the second where the first one ended.
    MoveTo(chained.dc(), 2, 1);
    TextOut(chained.dc(), 0, 0, "ab", 2);
    TextOut(chained.dc(), 0, 0, "cd", 2);
    TextOut(whole.dc(), 2, 1, "abcd", 4);
    EXPECT_EQ(chained.Picture(), whole.Picture());
}

TEST(TextOut, BaselineAlignmentPutsTheAscentAboveTheReferencePoint)
{
    TextCanvas baseline(40, 30), top(40, 30);
    SetTextAlign(baseline.dc(), TA_BASELINE);
    TextOut(baseline.dc(), 1, 20, "Hy", 2);
    // Top alignment needs the ascent taken off by hand: with an ascent of 11, a baseline at 20
    // puts the cell's top at 9.
    TextOut(top.dc(), 1, 20 - baseline.Mapped().Metrics().ascent, "Hy", 2);
    EXPECT_EQ(baseline.Picture(), top.Picture());
}

TEST(ExtTextOut, OpaqueRectangleIsFilledAndClippingCutsTheText)
{
    TextCanvas canvas(60, 20);
    // In transparent mode the text paints no background, so the grey can come from the opaque
    // rectangle alone.
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT item{0, 0, 50, 16};
    ExtTextOut(canvas.dc(), 4, 2, ETO_OPAQUE, &item, "Mm", 2, nullptr);
    Picture expected = Expected(canvas.Mapped(), 60, 20, 4, 2, "Mm", false);
    // The rectangle's right and bottom edges are exclusive, so columns 0 to 49 and rows 0 to 15
    // turn grey, except where there is ink.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 50; ++x)
            if (expected[y][x] == 'W')
                expected[y][x] = '.';
    EXPECT_EQ(canvas.Picture(), expected);

    TextCanvas clipped(60, 20);
    RECT cut{0, 0, 6, 20};
    ExtTextOut(clipped.dc(), 2, 2, ETO_CLIPPED, &cut, "MMMM", 4, nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 6; x < 60; ++x)
            ASSERT_EQ(clipped.At(x, y), kWhite) << x << "," << y;
    // Without this, a call that drew nothing would pass the loop above.
    EXPECT_NE(clipped.At(2, 2), kWhite);
}

TEST(ExtTextOut, UsesTheGivenAdvances)
{
    TextCanvas canvas(60, 20);
    // Two advances of 10 make a cell 20 pixels wide, whatever the glyphs' own advances are. Row 0
    // is expected to hold no ink, and column 20 is the first one past the cell.
    int dx[] = {10, 10};
    ExtTextOut(canvas.dc(), 0, 0, 0, nullptr, "ii", 2, dx);
    Picture picture = canvas.Picture();
    // The cell is as wide as the advances add up to.
    EXPECT_EQ(picture[0].substr(0, 20), std::string(20, '.'));
    EXPECT_EQ(picture[0][20], 'W');
}

TEST(TextMetrics, ReportTheMappedFontsCellAndAgreeWithTheExtent)
{
    TextCanvas canvas(10, 10);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
    const platform::FontMetrics& m = canvas.Mapped().Metrics();
    EXPECT_EQ(tm.tmHeight, m.height);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmAveCharWidth, m.aveCharWidth);
    EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc(), "x", 1)), tm.tmHeight);
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc(), "", 0)), 0);
    EXPECT_FALSE(GetTextMetrics(0, &tm));
}

// Bold of the program's font is made from the regular one: every advance one
// pixel wider, and the metrics say so.
TEST(TextMetrics, SimulatedBoldWidensEveryAdvanceAndReportsItsOverhang)
{
    Canvas canvas(10, 10, kWhite);
    // Restores the previous font before deleting its own, so the second measurement starts from
    // the same context as the first.
    auto measure = [&](int weight, TEXTMETRIC* tm) {
        LOGFONT lf = SansFont(12, weight);
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        GetTextMetrics(canvas.dc(), tm);
        const int width = LOWORD(GetTextExtent(canvas.dc(), "Morada", 6));
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
        return width;
    };
    TEXTMETRIC regular{}, bold{};
    const int regularWidth = measure(FW_NORMAL, &regular);
    const int boldWidth = measure(FW_BOLD, &bold);
    // "Morada" has six letters, each one pixel wider in the simulated bold.
    EXPECT_EQ(boldWidth, regularWidth + 6);
    EXPECT_EQ(regular.tmOverhang, 0);
    EXPECT_EQ(bold.tmOverhang, 1);
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
    EXPECT_EQ(bold.tmAveCharWidth, regular.tmAveCharWidth + 1);
    EXPECT_EQ(bold.tmMaxCharWidth, regular.tmMaxCharWidth + 1);
    EXPECT_EQ(bold.tmHeight, regular.tmHeight);
    EXPECT_EQ(regular.tmHeight, 13) << "the 12-pixel request gets the 13-pixel face";
}

TEST(TextOut, RefusesMissingTextAndContexts)
{
    TextCanvas canvas(10, 10);
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, "abc", -1));
    EXPECT_FALSE(TextOut(0, 0, 0, "abc", 3));
    // Refused calls must leave the surface untouched, without even a painted background.
    EXPECT_EQ(canvas.Picture(), Picture(10, std::string(10, 'W')));
}

}  // namespace
