// The folder drawing of the service list: a bitmap whose white is
// transparent, drawn through a monochrome mask and operation E20746.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/resources.h"

using namespace gdi_test;
using Picture = std::vector<std::string>;

namespace {

// The two middle rows differ, so a picture drawn upside down or mirrored would not match.
const Picture kFolder = {
    "WKKKW",
    "KYYOK",
    "KOYYK",
    "WKKKW",
};

// Draws the bitmap `name` at (x, y) so that its white pixels take the
// context's background colour and all others are copied.
void DrawWithWhiteTransparent(HDC hdc, int x, int y, LPCSTR name)
{
    HBITMAP picture = LoadBitmap(0, name);
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    HDC src = CreateCompatibleDC(hdc);
    HDC mid = CreateCompatibleDC(hdc);
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ oldSrc = SelectObject(src, picture);
    // Has to be created while `mid` still holds its initial monochrome bitmap, as that is what
    // makes this one monochrome. The bitmap for `mem` takes its format from hdc instead.
    HBITMAP mono = CreateCompatibleBitmap(mid, info.bmWidth, info.bmHeight);
    HGDIOBJ oldMid = SelectObject(mid, mono);
    HBITMAP colour = CreateCompatibleBitmap(hdc, info.bmWidth, info.bmHeight);
    HGDIOBJ oldMem = SelectObject(mem, colour);

    // Copying colour to monochrome turns pixels of the source's background colour to 1, so with
    // white set here the mask has 1 for white and 0 for the rest.
    COLORREF srcBack = SetBkColor(src, RGB(255, 255, 255));
    BitBlt(mid, 0, 0, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);
    SetBkColor(src, srcBack);
    BitBlt(mem, 0, 0, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);

    HBRUSH field = CreateSolidBrush(GetBkColor(hdc));
    HGDIOBJ oldBrush = SelectObject(mem, field);
    // With black text and white background the mask expands to 00 or FF in every channel. The
    // operation D ^ (S & (P ^ D)) then gives P, the field colour, where the mask is FF, and leaves
    // D, the picture, where it is 00.
    COLORREF memText = SetTextColor(mem, RGB(0, 0, 0));
    COLORREF memBack = SetBkColor(mem, RGB(255, 255, 255));
    BitBlt(mem, 0, 0, info.bmWidth, info.bmHeight, mid, 0, 0, 0x00E20746);
    BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);

    SetTextColor(mem, memText);
    SetBkColor(mem, memBack);
    SelectObject(mem, oldBrush);
    // The deletions are checked because they succeed only once the object is out of its context.
    EXPECT_TRUE(DeleteObject(field));
    SelectObject(src, oldSrc);
    SelectObject(mid, oldMid);
    SelectObject(mem, oldMem);
    DeleteDC(src);
    DeleteDC(mid);
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_TRUE(DeleteObject(mono));
    EXPECT_TRUE(DeleteObject(picture));
}

class TransparentIcon : public testing::Test {
protected:
    // The table entry points into bmp_, so both are members that stay alive and unchanged until
    // TearDown uninstalls the table.
    void SetUp() override
    {
        bmp_ = MakeBmp(5, 4, 4, FromPicture(kFolder));
        table_[0] =
            platform::Resource{"FOLDER", platform::ResourceType::Bitmap, bmp_.data(), bmp_.size(), nullptr};
        platform::InstallResources(table_, 1);
    }
    void TearDown() override { platform::InstallResources(nullptr, 0); }

    std::vector<unsigned char> bmp_;
    platform::Resource table_[1];
};

TEST_F(TransparentIcon, WhiteTakesTheFieldColourAndEveryOtherPixelIsCopied)
{
    for (COLORREF field : {kBlue, kLight}) {
        SCOPED_TRACE(Letter(field));
        // The 5 by 4 picture at (1, 1) leaves a grey frame one pixel wide, which shows any drawing
        // outside its place. The resource is installed as FOLDER and asked for in lower case.
        Canvas canvas(7, 6, kGrey);
        SetBkColor(canvas.dc(), field);
        DrawWithWhiteTransparent(canvas.dc(), 1, 1, "folder");
        std::string f(1, Letter(field));
        Picture expected = {"GGGGGGG", "G" + f + "KKK" + f + "G", "GKYYOKG",
                            "GKOYYKG", "G" + f + "KKK" + f + "G", "GGGGGGG"};
        EXPECT_EQ(canvas.Picture(), expected);
    }
}

}  // namespace
