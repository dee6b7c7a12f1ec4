// The stop and question icons, drawn onto a surface and read back pixel by pixel.
#include "platform/dialogs/box_icons.h"

#include <gtest/gtest.h>

#include "platform/gdi/surface_dc.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kLeft = 4, kTop = 6;

class BoxIconTest : public testing::Test {
protected:
    void Draw(UINT style)
    {
        surface.Resize(40, 44, kBackground);
        platform::Region clip;
        clip.Add(RECT{0, 0, surface.width, surface.height});
        HDC hdc = platform::CreateSurfaceDC(&surface, POINT{0, 0}, clip);
        platform::DrawBoxIcon(hdc, kLeft, kTop, style);
        platform::DestroySurfaceDC(hdc);
    }
    COLORREF Icon(int x, int y) const { return surface.At(kLeft + x, kTop + y); }

    platform::Surface surface;
};

TEST_F(BoxIconTest, StopIsRedDiscWithBlackRimAndWhiteCross)
{
    Draw(MB_ICONSTOP);
    EXPECT_EQ(Icon(15, 15), kWhite);  // the crossing of the two bars
    EXPECT_EQ(Icon(10, 10), kWhite);  // on a diagonal
    EXPECT_EQ(Icon(21, 10), kWhite);  // on the other diagonal
    EXPECT_EQ(Icon(15, 6), kRed);     // between the bars, above the crossing
    EXPECT_EQ(Icon(15, 26), kRed);
    EXPECT_EQ(Icon(15, 1), kBlack);  // the rim, top and bottom
    EXPECT_EQ(Icon(16, 30), kBlack);
    EXPECT_EQ(Icon(1, 15), kBlack);
    EXPECT_EQ(Icon(2, 2), kBackground);  // outside the disc nothing is drawn
    EXPECT_EQ(Icon(29, 29), kBackground);
}

TEST_F(BoxIconTest, QuestionIsBalloonWithBlueMark)
{
    Draw(MB_ICONQUESTION);
    EXPECT_EQ(Icon(15, 5), kBlue);    // top of the question mark
    EXPECT_EQ(Icon(16, 17), kBlue);   // its dot
    EXPECT_EQ(Icon(15, 15), kWhite);  // the gap above the dot
    EXPECT_EQ(Icon(4, 12), kWhite);   // balloon beside the mark
    EXPECT_EQ(Icon(15, 2), kBlack);   // outline at the balloon's top
    EXPECT_EQ(Icon(1, 12), kBlack);   // and its left end
    EXPECT_EQ(Icon(7, 28), kBlack);   // the tail reaches down to the left
    EXPECT_EQ(Icon(28, 28), kBackground);
    EXPECT_EQ(Icon(1, 1), kBackground);
}

TEST_F(BoxIconTest, OtherStylesDrawNothing)
{
    for (UINT style : {static_cast<UINT>(MB_OK), static_cast<UINT>(MB_YESNO),
                       static_cast<UINT>(MB_ICONEXCLAMATION), static_cast<UINT>(MB_ICONINFORMATION)}) {
        Draw(style);
        for (COLORREF pixel : surface.pixels)
            ASSERT_EQ(pixel, kBackground) << "style " << style;
        EXPECT_FALSE(platform::HasBoxIcon(style));
    }
    EXPECT_TRUE(platform::HasBoxIcon(MB_ICONSTOP | MB_OK));
    EXPECT_TRUE(platform::HasBoxIcon(MB_ICONQUESTION | MB_YESNO));
}

}  // namespace
