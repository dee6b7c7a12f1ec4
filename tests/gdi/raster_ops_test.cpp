// BitBlt and PatBlt: every ternary raster operation, the conversions between
// monochrome and colour bitmaps, clipping and overlapping copies.
#include <gtest/gtest.h>

#include "canvas.h"

using namespace gdi_test;
using Picture = std::vector<std::string>;

namespace {

// A memory context holding a new bitmap of the given kind, deleted with it.
class MemoryBitmap {
public:
    // Without a model context, the bitmap is made to match dc_ itself. That context still holds
    // its initial monochrome bitmap, so passing 0 for `like` gives a monochrome bitmap. This works
    // only because the bitmap is created before it is selected. The bitmap that was there is kept
    // in old_ for the destructor.
    MemoryBitmap(HDC like, int width, int height)
    {
        dc_ = CreateCompatibleDC(like);
        bitmap_ = CreateCompatibleBitmap(like ? like : dc_, width, height);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~MemoryBitmap()
    {
        // GDI does not delete a bitmap that is still selected into a context, so the initial one
        // goes back in before anything is deleted.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

TEST(BitBlt, EveryTernaryOperationFollowsItsTruthTable)
{
    // Red carries the classic operand bytes (pattern F0, source CC,
    // destination AA), so the red result must equal the operation index;
    // green and blue are 0 in every operand.
    Canvas canvas(1, 1);
    MemoryBitmap source(canvas.dc(), 1, 1);
    SetPixel(source.dc(), 0, 0, RGB(0xCC, 0, 0));
    HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0, 0));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), pattern);
    // Bit i of the three operand bytes spells i itself, with P as bit 2, S as bit 1 and D as bit
    // 0. An operation's index is its result for those eight combinations, so bit i of the result
    // is bit i of the index.
    for (unsigned index = 0; index < 256; ++index) {
        SCOPED_TRACE(index);
        // The destination is also an operand and was overwritten by the previous pass, so it is
        // set again each time.
        SetPixel(canvas.dc(), 0, 0, RGB(0xAA, 0, 0));
        // Only the index is passed, in bits 16 to 23. The low word stays zero, so the result has
        // to follow from the index alone.
        EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, index << 16));
        // With all operands 0, every bit of green and blue reads bit 0 of the index. Index 0x55
        // therefore gives red 0x55 and the other two 0xFF.
        BYTE zeros = (index & 1) ? 0xFF : 0x00;
        EXPECT_EQ(canvas.At(0, 0), RGB(index, zeros, zeros));
    }
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(pattern);
}

TEST(BitBlt, NamedOperationsMeanWhatTheirNamesSay)
{
    struct Named {
        DWORD rop;
        BYTE expected;  // with P = F0, S = CC, D = AA
    };
    const BYTE P = 0xF0, S = 0xCC, D = 0xAA;
    // The casts cut the promoted int back to eight bits, since ~S would otherwise be negative. In
    // the last row P ^ D is 5A, and with S gives 48, and xor D gives E2, which is also the index
    // byte of that code.
    const Named table[] = {
        {SRCCOPY, S},
        {SRCPAINT, BYTE(S | D)},
        {SRCAND, BYTE(S & D)},
        {SRCINVERT, BYTE(S ^ D)},
        {SRCERASE, BYTE(S & ~D)},
        {NOTSRCCOPY, BYTE(~S)},
        {NOTSRCERASE, BYTE(~(S | D))},
        {MERGECOPY, BYTE(P & S)},
        {MERGEPAINT, BYTE(~S | D)},
        {PATCOPY, P},
        {PATPAINT, BYTE(P | ~S | D)},
        {PATINVERT, BYTE(P ^ D)},
        {DSTINVERT, BYTE(~D)},
        {BLACKNESS, 0},
        {WHITENESS, 0xFF},
        {0x00E20746, BYTE(D ^ (S & (P ^ D)))},
    };
    Canvas canvas(1, 1);
    MemoryBitmap source(canvas.dc(), 1, 1);
    // Grey operands make the three channels compute the same byte, so one expected value serves
    // for the whole pixel.
    SetPixel(source.dc(), 0, 0, RGB(S, S, S));
    HBRUSH pattern = CreateSolidBrush(RGB(P, P, P));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), pattern);
    for (const Named& n : table) {
        SCOPED_TRACE(testing::Message() << std::hex << n.rop);
        SetPixel(canvas.dc(), 0, 0, RGB(D, D, D));
        BitBlt(canvas.dc(), 0, 0, 1, 1, source.dc(), 0, 0, n.rop);
        EXPECT_EQ(canvas.At(0, 0), RGB(n.expected, n.expected, n.expected));
    }
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(pattern);
}

TEST(PatBlt, CombinesTheBrushWithTheDestinationAndRefusesSourceOperations)
{
    Canvas canvas(4, 2, kBlack);
    HBRUSH blue = CreateSolidBrush(kBlue);
    HGDIOBJ old = SelectObject(canvas.dc(), blue);
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 2, 2, PATCOPY));
    // A negative width extends to the left of x, so this inverts column 3 alone, from black to
    // white. Column 2 is touched by neither call and stays black.
    EXPECT_TRUE(PatBlt(canvas.dc(), 4, 0, -1, 2, DSTINVERT));
    // PatBlt has no source to read, so an operation that needs one must fail and leave the pixels
    // as they are.
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 2, SRCCOPY));
    // Selecting the null brush leaves PATCOPY without a pattern, and the blue already painted must
    // survive the refused call.
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 2, PATCOPY));
    SelectObject(canvas.dc(), old);
    DeleteObject(blue);
    EXPECT_EQ(canvas.Picture(), (Picture{"BBKW", "BBKW"}));
}

TEST(CreateCompatibleBitmap, IsMonochromeInAFreshMemoryContextAndColourInAWindows)
{
    Canvas canvas(1, 1);
    // No bitmap is selected into this context, so it still has the monochrome one it was born
    // with, and that is what the new bitmap copies its format from.
    HDC fresh = CreateCompatibleDC(canvas.dc());
    HBITMAP mono = CreateCompatibleBitmap(fresh, 3, 2);
    HBITMAP colour = CreateCompatibleBitmap(canvas.dc(), 3, 2);
    BITMAP info{};
    ASSERT_EQ(GetObject(mono, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    GetObject(colour, sizeof info, &info);
    EXPECT_GT(info.bmBitsPixel, 1);
    // A width of zero and a size of ten thousand million pixels both give no bitmap, reported as
    // handle 0.
    EXPECT_EQ(CreateCompatibleBitmap(fresh, 0, 2), 0);
    EXPECT_EQ(CreateCompatibleBitmap(fresh, 100000, 100000), 0);
    DeleteDC(fresh);
    DeleteObject(mono);
    DeleteObject(colour);
}

TEST(BitBlt, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours)
{
    // Bits 1010 0000 for the first row, 0101 0000 for the second: 1 is white.
    const unsigned char bits[] = {0xA0, 0x00, 0x50, 0x00};
    // Rows of a CreateBitmap array are padded to 16 bits, which is why each 4-pixel row takes two
    // bytes and the second is unused.
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, mono);
    Canvas canvas(4, 2);
    // A 1 bit takes the destination's background colour and a 0 bit its text colour, so 1010 comes
    // out as yellow, blue, yellow, blue.
    SetTextColor(canvas.dc(), kBlue);
    SetBkColor(canvas.dc(), kYellow);
    BitBlt(canvas.dc(), 0, 0, 4, 2, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), (Picture{"YBYB", "BYBY"}));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(mono);
}

TEST(BitBlt, ColourToMonochromeMakesTheSourceBackgroundColourWhite)
{
    Canvas canvas(4, 1);
    MemoryBitmap colour(canvas.dc(), 4, 1);
    const COLORREF row[] = {kWhite, kYellow, kBlack, kYellow};
    for (int x = 0; x < 4; ++x)
        SetPixel(colour.dc(), x, 0, row[x]);
    MemoryBitmap mono(0, 4, 1);
    // The background colour that counts is the one of the colour source. Pixels equal to it become
    // white and all others black, so even the white pixel at x = 0 turns black.
    SetBkColor(colour.dc(), kYellow);
    BitBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    // Shown through a black-on-white context, the mask reads back as it is.
    BitBlt(canvas.dc(), 0, 0, 4, 1, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), (Picture{"KWKW"}));
}

TEST(BitBlt, DrawingOnAMonochromeBitmapKeepsOnlyBlackAndWhite)
{
    MemoryBitmap mono(0, 3, 1);
    // SetPixel returns the colour really stored, which on this bitmap is black or white and not
    // the one asked for.
    EXPECT_EQ(SetPixel(mono.dc(), 0, 0, kLight), kWhite);
    EXPECT_EQ(SetPixel(mono.dc(), 1, 0, kBlue), kBlack);
    HBRUSH yellow = CreateSolidBrush(kYellow);
    RECT last{2, 0, 3, 1};
    FillRect(mono.dc(), &last, yellow);
    DeleteObject(yellow);
    EXPECT_EQ(GetPixel(mono.dc(), 2, 0), kWhite);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceMovesThePixelsWhole)
{
    Canvas canvas(5, 1);
    const COLORREF row[] = {kRed, kBlue, kYellow, kLight, kLight};
    for (int x = 0; x < 5; ++x)
        SetPixel(canvas.dc(), x, 0, row[x]);
    // Source columns 0 to 2 overlap target columns 1 to 3. A plain loop from left to right would
    // read pixels it had just written and spread red over all of them, giving RRRR instead of
    // RRBY.
    BitBlt(canvas.dc(), 1, 0, 3, 1, canvas.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), (Picture{"RRBY."}));
}

TEST(BitBlt, ChangesOnlyPixelsInsideTheClipAndWithASourcePixel)
{
    // The clip leaves out row 2 of the canvas. Column 5 is inside it but would need source column
    // 3, which does not exist, so that column must stay unchanged too.
    platform::Region clip(RECT{0, 0, 6, 2});
    Canvas canvas(6, 3, POINT{0, 0}, clip);
    MemoryBitmap source(canvas.dc(), 3, 3);
    RECT all{0, 0, 3, 3};
    FillRect(source.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Four columns asked for from a source three wide; the last row is clipped.
    BitBlt(canvas.dc(), 2, 0, 4, 3, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), (Picture{"..KKK.", "..KKK.", "......"}));
}

TEST(BitBlt, RefusesMissingContextsAndOperationsWithoutABrush)
{
    Canvas canvas(2, 2);
    MemoryBitmap source(canvas.dc(), 2, 2);
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(0, 0, 0, 2, 2, source.dc(), 0, 0, SRCCOPY));
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 2, 2, source.dc(), 0, 0, MERGECOPY));
    // BLACKNESS reads neither source nor brush, so the missing source context and the null brush
    // still selected do not matter.
    EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, BLACKNESS));
    EXPECT_EQ(canvas.Picture(), (Picture{"KK", "KK"}));
}

}  // namespace
