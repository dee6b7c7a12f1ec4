// What the main window shows, pixel by pixel: the frame, the bar's faces, the
// main screen's pictures and separators, the help picture.
#include "program_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kLightGrey = RGB(192, 192, 192);

// The etched frame; later entries are drawn over earlier ones where they meet.
const PixelRun kFrame[] = {
    {10, 10, 71, 433, kWhite},   {10, 628, 70, 70, kWhite},  {628, 628, 72, 431, kWhite},
    {13, 628, 432, 432, kWhite}, {11, 11, 71, 433, kGrey},   {629, 629, 71, 433, kGrey},
    {11, 629, 71, 71, kGrey},    {11, 629, 433, 433, kGrey}, {0, 639, 43, 43, kBlack},
};

// Parts of the band that no bar button covers.
const PixelRun kBand[] = {
    {0, 13, 0, 42, kGrey},    {91, 97, 0, 42, kGrey},   {164, 170, 0, 42, kGrey},
    {346, 466, 0, 42, kGrey}, {630, 639, 0, 42, kGrey}, {14, 639, 0, 3, kGrey},
};

const PixelRun kMainSeparators[] = {
    {22, 424, 307, 307, kWhite},
    {22, 424, 308, 308, kGrey},
    {435, 435, 82, 420, kWhite},
    {436, 436, 82, 420, kGrey},
};

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
};

Picture LoadPicture(const char* name)
{
    Picture p;
    HBITMAP bmp = LoadBitmap(hInst, name);
    BITMAP bm;
    if (!bmp || !GetObject(bmp, sizeof(bm), &bm))
        return p;
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bmp);
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            p.pixels.push_back(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
    return p;
}

}  // namespace

class PixelTest : public ProgramTest {
protected:
    // A picture drawn at (left, top), `shown` columns of it visible.
    void ExpectPicture(const char* name, int left, int top, int shown = -1)
    {
        Picture p = LoadPicture(name);
        ASSERT_GT(p.width, 0) << name;
        if (shown < 0)
            shown = p.width;
        int wrong = 0;
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < shown; x++)
                if (Pixel(left + x, top + y) != p.At(x, y) && wrong++ < 3)
                    ADD_FAILURE() << name << " pixel " << x << "," << y << " differs on screen";
    }
};

TEST_F(PixelTest, MainScreenShowsTheFrameTheBarAndItsPictures)
{
    host_.Then([this] {
        ExpectRuns(kFrame, std::size(kFrame));
        ExpectRuns(kBand, std::size(kBand));
        ExpectRuns(kMainSeparators, std::size(kMainSeparators));
        ExpectPicture("LOGO", 17, 314);
        ExpectPicture("CONTACTOS", 437, 72);
        // The bar: the main screen's button disabled, the services button focused.
        ExpectPicture("PRI_D", 14, 4, 77);
        ExpectPicture("SER_F", 98, 4, 66);
        ExpectPicture("LIG_N", 171, 4, 97);
        ExpectPicture("BD_N", 275, 4, 71);
        ExpectPicture("AJU_N", 467, 4, 84);
        ExpectPicture("SAI_N", 561, 4, 69);
        // The welcome pane sits on light grey.
        EXPECT_EQ(Pixel(23 + 380, 83 + 210), kLightGrey);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(PixelTest, HelpPictureContinuesTheFrame)
{
    QueueClick(ID_AJUDA);
    host_.Then([this] {
        ExpectRuns(kFrame, std::size(kFrame));
        ExpectPicture("HELP", 16, 53);
        ExpectPicture("AJU_D", 467, 4, 84);
        ExpectPicture("PRI_N", 14, 4, 77);
        for (int x = 12; x <= 627; x++) {
            EXPECT_EQ(Pixel(x, 70), kWhite) << x;
            EXPECT_EQ(Pixel(x, 71), kGrey) << x;
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(PixelTest, AButtonShowsPressedWhileHeldThenFocusedThenNormalWhenTheFocusLeaves)
{
    host_.Then([this] { platform::HeadlessHost::SendMouse(Control(ID_SAIR), WM_LBUTTONDOWN, 3, 3); });
    host_.Then([this] { ExpectPicture("SAI_S", 561, 4, 69); });
    // Released away from it: no click, and the button keeps the focus.
    host_.Then([this] {
        platform::HeadlessHost::SendMouse(Control(ID_SAIR), WM_MOUSEMOVE, -20, 3);
        platform::HeadlessHost::SendMouse(Control(ID_SAIR), WM_LBUTTONUP, -20, 3);
    });
    host_.Then([this] { ExpectPicture("SAI_F", 561, 4, 69); });
    // A click asks the exit question, which takes the activation; the main
    // window, active again, has the focus.
    host_.Then([this] {
        host_.AnswerNextMessageBox(IDNO);
        platform::HeadlessHost::SendMouse(Control(ID_SAIR), WM_LBUTTONDOWN, 3, 3);
        platform::HeadlessHost::SendMouse(Control(ID_SAIR), WM_LBUTTONUP, 3, 3);
    });
    host_.Then([this] {
        EXPECT_EQ(GetFocus(), Main());
        ExpectPicture("SAI_N", 561, 4, 69);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(PixelTest, TheFocusFaceFollowsTabAndSpacePressesTheFocusedButton)
{
    host_.Key(VK_TAB);
    host_.Then([this] {
        ExpectPicture("SER_N", 98, 4, 66);
        ExpectPicture("LIG_F", 171, 4, 97);
    });
    host_.KeyDown(VK_SHIFT);
    host_.Key(VK_TAB);
    host_.KeyUp(VK_SHIFT);
    host_.Then([this] {
        ExpectPicture("SER_F", 98, 4, 66);
        ExpectPicture("LIG_N", 171, 4, 97);
    });
    host_.Key(VK_TAB);
    host_.Key(VK_SPACE);
    host_.Then([this] {
        EXPECT_EQ(Ecran, ECRAN_LIGACOES);
        ExpectPicture("LIG_D", 171, 4, 97);
        ExpectPicture("BD_F", 275, 4, 71);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
