// Where lines, rectangles, fills and focus rectangles put their pixels.
#include <gtest/gtest.h>

#include "canvas.h"

using namespace gdi_test;
using Picture = std::vector<std::string>;

namespace {

// The expected rows must match the 6 by 5 canvas of the test. '.' is the untouched background and
// 'K' the default black pen.
struct LineCase {
    const char* name;
    POINT from, to;
    Picture expected;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineEnds : public testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, CoverTheFirstPointAndExcludeTheLast)
{
    const LineCase& c = GetParam();
    Canvas canvas(6, 5);
    MoveTo(canvas.dc(), c.from.x, c.from.y);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Picture(), c.expected);
}

// Direction matters because the end point is left out: between x = 1 and x = 4, the line to the
// right covers 1 to 3 and the line to the left 4 to 2. Shallow spreads six columns over three
// rows, two pixels on each, and its end (6,1) is both excluded and off the canvas. The names
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Directions, LineEnds,
    testing::Values(
        LineCase{"Rightwards", {1, 1}, {4, 1}, {"......", ".KKK..", "......", "......", "......"}},
        LineCase{"Leftwards", {4, 1}, {1, 1}, {"......", "..KKK.", "......", "......", "......"}},
        LineCase{"Downwards", {2, 0}, {2, 3}, {"..K...", "..K...", "..K...", "......", "......"}},
        LineCase{"Upwards", {2, 3}, {2, 0}, {"......", "..K...", "..K...", "..K...", "......"}},
        LineCase{"Diagonal", {0, 0}, {3, 3}, {"K.....", ".K....", "..K...", "......", "......"}},
        LineCase{"Shallow", {0, 4}, {6, 1}, {"......", "......", "....KK", "..KK..", "KK...."}},
        LineCase{"Empty", {3, 3}, {3, 3}, {"......", "......", "......", "......", "......"}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(LineTo, MovesTheCurrentPositionToItsEndSoLinesChain)
{
    Canvas canvas(5, 4);
    MoveTo(canvas.dc(), 0, 3);
    LineTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 4, 0);
    // The corner (0,0) is left out by the first line as its end and drawn by the second as its
    // start, so chained lines leave no hole.
    EXPECT_EQ(canvas.Picture(), (Picture{"KKKK.", "K....", "K....", "K...."}));
    // MoveTo returns the position it replaces, x in the low word and y in the high word: (4,0),
    // the end of the last line, although that pixel was not drawn.
    EXPECT_EQ(MoveTo(canvas.dc(), 1, 1), static_cast<DWORD>(MAKELONG(4, 0)));
}

TEST(LineTo, DrawsWithTheSelectedPenAndNothingWithTheNullPen)
{
    Canvas canvas(4, 3);
    HPEN grey = CreatePen(PS_SOLID, 1, kGrey);
    // The default pen is kept from this first selection; the next one would return the grey pen
    // instead.
    HGDIOBJ old = SelectObject(canvas.dc(), grey);
    MoveTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 4, 0);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveTo(canvas.dc(), 0, 1);
    LineTo(canvas.dc(), 4, 1);
    SelectObject(canvas.dc(), old);
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_EQ(canvas.Picture(), (Picture{"GGGG", "....", "...."}));
}

TEST(LineTo, WidePensCentreTheirDotsAndDottedPensSkipEveryOtherPixel)
{
    struct PenCase {
        int style, width;
        POINT from, to;
        Picture expected;
    };
    // At width 3 each point from x = 1 to 3 becomes a dot reaching one pixel to every side, so
    // columns 0 to 4 and rows 1 to 3 are black. The dotted pen draws the first point and then
    // every second one, x or y = 0, 2, 4, and leaves the background in the gaps.
    const PenCase table[] = {
        {PS_SOLID, 3, {1, 2}, {4, 2}, {"......", "KKKKK.", "KKKKK.", "KKKKK.", "......"}},
        {PS_DOT, 1, {0, 1}, {6, 1}, {"......", "K.K.K.", "......", "......", "......"}},
        {PS_DOT, 1, {1, 0}, {1, 5}, {".K....", "......", ".K....", "......", ".K...."}},
    };
    for (const PenCase& c : table) {
        // Adds the pen's style and width to a failure, since the loop runs all cases within one
        // test.
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.width);
        Canvas canvas(6, 5);
        HPEN pen = CreatePen(c.style, c.width, kBlack);
        HGDIOBJ old = SelectObject(canvas.dc(), pen);
        MoveTo(canvas.dc(), c.from.x, c.from.y);
        LineTo(canvas.dc(), c.to.x, c.to.y);
        // Deselecting comes first, because DeleteObject refuses a pen that is still in a context.
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
        EXPECT_EQ(canvas.Picture(), c.expected);
    }
}

// The rectangle's right and bottom are exclusive, and the expected rows must match the 7 by 5
// canvas of the test.
struct RectangleCase {
    const char* name;
    int pen;    // stock pen
    int brush;  // stock brush
    RECT r;
    Picture expected;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const RectangleCase& c, std::ostream* os)
{
    *os << c.name;
}

class RectanglePixels : public testing::TestWithParam<RectangleCase> {};

TEST_P(RectanglePixels, FollowThePenAndBrushRules)
{
    const RectangleCase& c = GetParam();
    Canvas canvas(7, 5);
    // Stock objects may stay selected to the end, as nothing here has to delete them.
    SelectObject(canvas.dc(), GetStockObject(c.pen));
    SelectObject(canvas.dc(), GetStockObject(c.brush));
    Rectangle(canvas.dc(), c.r.left, c.r.top, c.r.right, c.r.bottom);
    EXPECT_EQ(canvas.Picture(), c.expected);
}

// {1, 1, 5, 4} puts the outline on columns 1 to 4 and rows 1 to 3, leaving columns 2 and 3 of row
// 2 to the brush. With the null pen the fill does not grow into the whole outline: it stops at
// column 3 and row 2, one short each way. At a width of one pixel the left and right edges share
// column 2 and nothing is left to fill.
INSTANTIATE_TEST_SUITE_P(
    PensAndBrushes, RectanglePixels,
    testing::Values(RectangleCase{"OutlineOnLastColumnAndRowInside",
                                  BLACK_PEN,
                                  WHITE_BRUSH,
                                  {1, 1, 5, 4},
                                  {".......", ".KKKK..", ".KWWK..", ".KKKK..", "......."}},
                    RectangleCase{"NullPenFillsToRightMinusTwo",
                                  NULL_PEN,
                                  GRAY_BRUSH,
                                  {1, 1, 5, 4},
                                  {".......", ".GGG...", ".GGG...", ".......", "......."}},
                    RectangleCase{"HollowBrushLeavesTheInside",
                                  WHITE_PEN,
                                  NULL_BRUSH,
                                  {0, 0, 4, 4},
                                  {"WWWW...", "W..W...", "W..W...", "WWWW...", "......."}},
                    RectangleCase{"SwappedCornersAreOrdered",
                                  BLACK_PEN,
                                  WHITE_BRUSH,
                                  {5, 4, 1, 1},
                                  {".......", ".KKKK..", ".KWWK..", ".KKKK..", "......."}},
                    RectangleCase{"OnePixelWide",
                                  BLACK_PEN,
                                  WHITE_BRUSH,
                                  {2, 1, 3, 4},
                                  {".......", "..K....", "..K....", "..K....", "......."}},
                    RectangleCase{"PastTheEdgeIsCut",
                                  BLACK_PEN,
                                  BLACK_BRUSH,
                                  {4, 3, 9, 9},
                                  {".......", ".......", ".......", "....KKK", "....KKK"}}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

TEST(FillRect, CoversTheRectangleWithoutItsRightColumnAndBottomRow)
{
    Canvas canvas(5, 4);
    // Covers columns 1 to 3 and rows 1 to 2. Unlike Rectangle with the null pen, the fill goes
    // right up to the excluded edge.
    RECT r{1, 1, 4, 3};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(canvas.dc(), &r, blue);
    // FillRect takes the brush as an argument and does not leave it selected, so it can be deleted
    // at once.
    DeleteObject(blue);
    EXPECT_EQ(canvas.Picture(), (Picture{".....", ".BBB.", ".BBB.", "....."}));
}

TEST(FillRect, TakesASystemColourIndexPlusOneAsABrush)
{
    Canvas canvas(2, 1);
    RECT r{0, 0, 2, 1};
    // The added one keeps colour index 0 from looking like a null brush.
    EXPECT_TRUE(FillRect(canvas.dc(), &r, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(canvas.At(1, 0), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Clipping, KeepsAllDrawingInsideTheRegionAndHonoursTheOrigin)
{
    // Logical (0,0) at surface (1,1); the region is two separate boxes.
    platform::Region clip(RECT{0, 0, 3, 6});
    clip.Add(RECT{5, 0, 8, 6});
    Canvas canvas(8, 6, POINT{1, 1}, clip);
    // In surface coordinates this is the whole canvas, (0,0) to (8,6), so only the region can keep
    // the fill out of columns 3 and 4.
    RECT all{-1, -1, 7, 5};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    MoveTo(canvas.dc(), -1, 2);
    // Logical row 2 is surface row 3. The line runs across the gap and goes on in the second box
    // instead of stopping at the first edge.
    LineTo(canvas.dc(), 7, 2);
    // Logical (2,0) is surface (3,1), in the gap. Clipped pixels are refused for reading as well
    // as for writing.
    EXPECT_EQ(SetPixel(canvas.dc(), 2, 0, kBlack), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), 0xFFFFFFFFu);
    // Lands on surface (1,1), the 'B' in the picture below.
    EXPECT_EQ(SetPixel(canvas.dc(), 0, 0, kBlue), kBlue);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kBlue);
    EXPECT_EQ(canvas.Picture(),
              (Picture{"WWW..WWW", "WBW..WWW", "WWW..WWW", "KKK..KKK", "WWW..WWW", "WWW..WWW"}));
}

// The same two boxes, seen through the questions asked before drawing: the
// box around them and whether a rectangle touches either, in logical
// coordinates.
TEST(Clipping, TellsWhatARectangleWouldReach)
{
    platform::Region clip(RECT{0, 0, 3, 6});
    clip.Add(RECT{5, 0, 8, 6});
    Canvas canvas(8, 6, POINT{1, 1}, clip);
    RECT box{};
    // The box spans both parts and the gap: surface (0,0) to (8,6), less the origin (1,1), gives
    // -1, -1, 7, 5.
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, -1);
    EXPECT_EQ(box.top, -1);
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.bottom, 5);
    // The second rectangle covers surface columns 3 and 4, inside the clip box but in neither
    // part, so an answer taken from the clip box alone would be wrong. The fourth ends at surface
    // (0,0) and the fifth starts at row 6; right and bottom edges are exclusive, so neither
    // touches.
    struct Case {
        RECT rect;
        BOOL visible;
    } cases[] = {
        {{1, 0, 2, 1}, TRUE},       // the last column of the left box
        {{2, 0, 4, 5}, FALSE},      // the gap between the boxes
        {{3, 4, 5, 6}, TRUE},       // the first column of the right box
        {{-3, -3, -1, -1}, FALSE},  // above and left of both
        {{6, 5, 9, 9}, FALSE},      // below the right box
        {{0, 1, 0, 3}, FALSE},      // empty, inside the left box
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectVisible(canvas.dc(), &c.rect), c.visible)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;

    // An empty region means that nothing can be drawn, not that there is no clipping.
    Canvas nothing(4, 4, POINT{0, 0}, platform::Region());
    EXPECT_EQ(GetClipBox(nothing.dc(), &box), NULLREGION);
    RECT all{0, 0, 4, 4};
    EXPECT_FALSE(RectVisible(nothing.dc(), &all));
}

TEST(DrawFocusRect, InvertsEveryOtherFramePixelAndASecondCallRestores)
{
    Canvas canvas(8, 6, kWhite);
    RECT r{1, 1, 7, 5};
    DrawFocusRect(canvas.dc(), &r);
    // The frame runs over columns 1 to 6 and rows 1 to 4, and the inverted pixels are those where
    // x + y is even: (1,1) is, (6,1) is not, (6,2) is. The dots therefore keep their rhythm around
    // the corners.
    EXPECT_EQ(canvas.Picture(),
              (Picture{"WWWWWWWW", "WKWKWKWW", "WWWWWWKW", "WKWWWWWW", "WWKWKWKW", "WWWWWWWW"}));
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Picture(), Picture(6, "WWWWWWWW"));
}

TEST(DrawFocusRect, InvertsWithinTheSixteenColours)
{
    // Each pair is opposite in the standard sixteen-colour palette, where the two positions add up
    // to 15: 7 and 8, 4 and 11, 6 and 9. Flipping the colour bits, as R2_NOT does for lines, would
    // turn 192 into 63 instead of 128.
    struct Case {
        COLORREF under, dot;
    } cases[] = {
        {RGB(192, 192, 192), RGB(128, 128, 128)},  // light grey and dark grey
        {RGB(0, 0, 128), RGB(255, 255, 0)},        // the highlight and yellow
        {RGB(0, 128, 128), RGB(255, 0, 0)},        // teal and red
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4, c.under);
        RECT r{0, 0, 4, 4};
        DrawFocusRect(canvas.dc(), &r);
        EXPECT_EQ(canvas.At(0, 0), c.dot) << std::hex << c.under;
        // The neighbour of a dot is a gap in the frame and must keep its colour.
        EXPECT_EQ(canvas.At(1, 0), c.under);
    }
}

TEST(DrawFocusRect, RemovesItselfOverColouredPixels)
{
    Canvas canvas(6, 4, kLight);
    RECT bar{0, 0, 6, 2};
    // The frame now crosses two colours, so each dot has to depend on the pixel under it; one
    // fixed colour could not be undone by a second call.
    FillRect(canvas.dc(), &bar, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    Picture before = canvas.Picture();
    RECT r{0, 0, 6, 4};
    DrawFocusRect(canvas.dc(), &r);
    // Without this check, a call that draws nothing would pass the comparison at the end.
    EXPECT_NE(canvas.Picture(), before);
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Picture(), before);
}

}  // namespace
