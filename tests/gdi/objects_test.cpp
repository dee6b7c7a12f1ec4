// Drawing objects and contexts: selection hands back the previous object,
// deletion refuses what is still in use, handles stay within 16 bits.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/gdi/gdi_hooks.h"

using namespace gdi_test;

namespace {

// A context holds one object of each kind, so selecting a pen hands back a pen and leaves brush
// and font alone. The second round selects stock objects again, which returns the three handles
// made here and takes them out of use, so that they can be deleted.
TEST(SelectObject, ReturnsThePreviousObjectOfEachKind)
{
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, kGrey);
    HBRUSH brush = CreateSolidBrush(kBlue);
    LOGFONT lf{};
    lf.lfHeight = 12;
    HFONT font = CreateFontIndirect(&lf);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc(), font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT)), font);
    for (HGDIOBJ object : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font)})
        EXPECT_TRUE(DeleteObject(object));
}

TEST(LiveObjectCount, CountsWhatWasMadeUntilItIsDeletedButNoStockObject)
{
    // Compared with a starting value rather than zero, since other objects may be alive in the
    // process already.
    const DWORD before = platform::LiveObjectCount();
    HPEN pen = CreatePen(PS_SOLID, 1, kGrey);
    HDC mem = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(mem, 4, 4);
    GetStockObject(LTGRAY_BRUSH);
    // Pen, memory context and bitmap make three; fetching the stock brush adds nothing.
    EXPECT_EQ(platform::LiveObjectCount(), before + 3);
    HGDIOBJ old = SelectObject(mem, bitmap);
    // A bitmap selected into a context is not deleted, so it still counts.
    EXPECT_FALSE(DeleteObject(bitmap));
    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(platform::LiveObjectCount(), before);
}

TEST(SelectObject, RefusesUnknownHandlesAndBitmapsInWindowContexts)
{
    Canvas canvas(2, 2);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 2, 2);
    // The bitmap is valid, but this context is bound to a surface and takes no bitmap in its
    // place.
    EXPECT_EQ(SelectObject(canvas.dc(), bitmap), 0);
    EXPECT_EQ(SelectObject(canvas.dc(), 0), 0);
    // The pen is a good one, so the 0 can only come from the missing context.
    EXPECT_EQ(SelectObject(0, GetStockObject(BLACK_PEN)), 0);
    DeleteObject(bitmap);
}

TEST(DeleteObject, RefusesAnObjectStillSelectedAndFreesItAfterwards)
{
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(canvas.dc(), old);
    EXPECT_TRUE(DeleteObject(pen));
    // After deletion the handle is dead for deleting and selecting alike. No object is created in
    // between, because a freed handle may be given out again and would then be valid.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(canvas.dc(), pen), 0);
}

TEST(DeleteObject, LeavesStockObjectsUsable)
{
    HGDIOBJ grey = GetStockObject(LTGRAY_BRUSH);
    // Deleting a stock object reports success but has no effect, as the fill and the unchanged
    // handle below show.
    EXPECT_TRUE(DeleteObject(grey));
    Canvas canvas(2, 1, kWhite);
    RECT r{0, 0, 1, 1};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(grey));
    EXPECT_EQ(canvas.At(0, 0), kLight);
    EXPECT_EQ(GetStockObject(LTGRAY_BRUSH), grey);
    // Number 9 lies unused between NULL_PEN (8) and OEM_FIXED_FONT (10), so there is no object to
    // return.
    EXPECT_EQ(GetStockObject(9), 0);
}

TEST(MemoryContext, HoldsABitmapInOneContextAtATime)
{
    HDC first = CreateCompatibleDC(0);
    HDC second = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    HGDIOBJ firstDefault = SelectObject(first, bitmap);
    // A new memory context already has a default bitmap selected, so even the first selection
    // returns a handle.
    EXPECT_NE(firstDefault, 0);
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Deleting the context lets go of the bitmap.
    EXPECT_TRUE(DeleteDC(first));
    // The same call failed above while the first context held the bitmap; only the deletion of
    // that context has changed.
    EXPECT_NE(SelectObject(second, bitmap), 0);
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteDC(first));
}

TEST(MemoryContext, DrawsOnItsBitmapAtTheBitmapsOrigin)
{
    Canvas canvas(1, 1);
    HDC memory = CreateCompatibleDC(canvas.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 3, 2);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Reaches past the bitmap on all four sides, so the fill has to be cut to its 3 by 2 pixels.
    RECT all{-5, -5, 50, 50};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(GetPixel(memory, 2, 1), kGrey);
    // Column 3 is the first one outside. The value returned has its top byte set, which no RGB()
    // colour has, so it can't be mistaken for a pixel.
    EXPECT_EQ(GetPixel(memory, 3, 1), 0xFFFFFFFFu);
    // The bitmap has to leave the context, or the context has to go, before DeleteObject will
    // accept it.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

TEST(DeleteDC, DoesNotReleaseAWindowContext)
{
    Canvas canvas(1, 1);
    EXPECT_FALSE(DeleteDC(canvas.dc()));
    // Reading a setting back shows that the context still works after the refusal.
    EXPECT_EQ(GetBkColor(canvas.dc()), kWhite);
}

TEST(DeviceContext, StartsInTheDefaultStateAndReturnsPreviousSettings)
{
    Canvas canvas(1, 1);
    HDC dc = canvas.dc();
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    // Each setter returns the value it replaces, so the first calls must give the defaults read
    // above.
    EXPECT_EQ(SetTextColor(dc, kBlue), kBlack);
    EXPECT_EQ(SetBkColor(dc, kLight), kWhite);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    // 7 is not a background mode and is refused with 0, which is neither OPAQUE nor TRANSPARENT.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(dc), kBlue);
}

TEST(SetROP2, CombinesThePenWithTheDestination)
{
    Canvas canvas(4, 1, kLight);
    SetROP2(canvas.dc(), R2_NOT);
    MoveTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 2, 0);
    // R2_NOT ignores the pen and flips the bits of what is there: 192 is 0xC0, its inverse 0x3F is
    // 63. The line ends before x = 2, so that pixel keeps its colour.
    EXPECT_EQ(canvas.At(0, 0), RGB(63, 63, 63));
    EXPECT_EQ(canvas.At(2, 0), kLight);
}

// A mode outside R2_BLACK..R2_WHITE is refused with 0 and leaves the mode in
// use, here R2_NOT, for the lines drawn after it.
TEST(SetROP2, RefusesModesOutsideTheSixteenAndKeepsTheCurrentOne)
{
    // 0 and R2_WHITE + 1 lie just outside the two ends. The last value has R2_COPYPEN in its low
    // word, so it would pass if the mode were cut to 16 bits before the check.
    for (int mode : {0, -1, R2_WHITE + 1, 255, 0x10000 + R2_COPYPEN}) {
        Canvas canvas(2, 1, kLight);
        HDC dc = canvas.dc();
        // Differs from the default, so a refused call that fell back to R2_COPYPEN would draw
        // black here and be noticed.
        SetROP2(dc, R2_NOT);
        EXPECT_EQ(SetROP2(dc, mode), 0) << mode;
        MoveTo(dc, 0, 0);
        LineTo(dc, 1, 0);
        EXPECT_EQ(canvas.At(0, 0), RGB(63, 63, 63)) << mode;
        EXPECT_EQ(SetROP2(dc, R2_COPYPEN), R2_NOT) << mode;
    }
    // The two ends of the range are themselves accepted, each call returning the mode set before
    // it.
    Canvas canvas(1, 1);
    EXPECT_EQ(SetROP2(canvas.dc(), R2_BLACK), R2_COPYPEN);
    EXPECT_EQ(SetROP2(canvas.dc(), R2_WHITE), R2_BLACK);
    EXPECT_EQ(SetROP2(0, R2_COPYPEN), 0);
}

TEST(GetObject, DescribesBitmapsAndFontsAndNothingElse)
{
    const unsigned char bits[] = {0xFF, 0x00, 0xFF, 0x00};
    HBITMAP bitmap = CreateBitmap(9, 2, 1, 1, bits);
    BITMAP info{};
    // Without a buffer the call returns the size needed.
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof info));
    EXPECT_EQ(GetObject(bitmap, 4, &info), 4);  // a short buffer takes what fits
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 9);
    EXPECT_EQ(info.bmHeight, 2);
    // 9 pixels at 1 bit need two bytes, which already fill a 16-bit word.
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(bitmap);

    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT back{};
    EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
    DeleteObject(font);
    // A pen is a valid object, but this GetObject describes bitmaps and fonts only and returns 0.
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), sizeof info, &info), 0);
}

TEST(CreateBitmap, ReadsWordPaddedRowsAndRefusesOtherFormats)
{
    // Two rows of 9 pixels: each row takes two words' worth of bytes.
    const unsigned char bits[] = {0x80, 0x80, 0x00, 0x00};
    // Nine bits are padded to one 16-bit word, so bytes 0 and 1 are the first row and bytes 2 and
    // 3 the second. 0x80 sets the leftmost pixel of its byte, here pixels 0 and 8; a set bit reads
    // as white and a clear one as black.
    HBITMAP bitmap = CreateBitmap(9, 2, 1, 1, bits);
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(memory, 8, 0), kWhite);
    EXPECT_EQ(GetPixel(memory, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(memory, 0, 1), kBlack);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // Four planes of one bit are refused, and so is a negative width below.
    EXPECT_EQ(CreateBitmap(4, 4, 4, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), 0);
}

TEST(Handles, ManyObjectsMadeAndDeletedKeepWorking)
{
    // More creations than 16-bit handles exist: freed handles come back.
    for (int i = 0; i < 70000; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i & 0xFF, 0, 0));
        // ASSERT stops at the first failure, where EXPECT could report tens of thousands. Only one
        // brush of this loop is alive at a time, so a failure means that handles are not reused.
        ASSERT_NE(brush, 0) << i;
        ASSERT_TRUE(DeleteObject(brush)) << i;
    }
}

}  // namespace
