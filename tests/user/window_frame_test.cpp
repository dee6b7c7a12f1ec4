// The frame a host without a window manager draws around a top-level window:
// where its parts are, and its colours when active and inactive.
#include "platform/user/window_frame.h"

#include "test_window.h"

namespace usertest {
namespace {

using platform::FramePart;

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
// Differs from each colour expected of the frame, so a pixel that still has it was not drawn on.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

class WindowFrameTest : public UserTest {
protected:
    // A dialog-framed window whose client area is 200 x 100 at (100, 100):
    // its frame is five pixels on each side, its caption 20 rows above.
    HWND Dialog()
    {
        HWND hwnd = TopLevel(200, 100, kDialog);
        // The rectangle given here is the client area and the frame lies outside it, so the move
        // to (100, 100) leaves room on the screen for the left and top parts.
        MoveWindow(hwnd, 100, 100, 200, 100, TRUE);
        return hwnd;
    }
};

TEST_F(WindowFrameTest, TheFrameAndCaptionLieAroundTheClientArea)
{
    HWND hwnd = Dialog();
    RECT framed = platform::FramedWindowRect(hwnd);
    // Left is 100 - 5 and top is 100 - 20 - 5. Right is 100 + 200 + 5 and bottom is 100 + 100 + 5,
    // both just outside the frame.
    EXPECT_EQ(framed.left, 95);
    EXPECT_EQ(framed.top, 75);
    EXPECT_EQ(framed.right, 305);
    EXPECT_EQ(framed.bottom, 205);

    // Points are in screen coordinates and sit mostly next to an edge. Column 304 is the last of
    // the right border and 305 is outside; (299, 199) is the last client pixel. Row 99 lies within
    // the 20 rows above the client area but counts as border, because it is the line under the
    // caption.
    struct Case {
        POINT at;
        FramePart part;
    } cases[] = {
        {{150, 150}, FramePart::Client},    {{100, 100}, FramePart::Client}, {{299, 199}, FramePart::Client},
        {{200, 85}, FramePart::Caption},    {{120, 80}, FramePart::Caption}, {{304, 98}, FramePart::Border},
        {{105, 85}, FramePart::SystemMenu}, {{200, 77}, FramePart::Border},  {{200, 99}, FramePart::Border},
        {{96, 150}, FramePart::Border},     {{94, 150}, FramePart::Outside}, {{200, 74}, FramePart::Outside},
        {{305, 150}, FramePart::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(platform::FramePartAt(hwnd, c.at), c.part);
    }
}

TEST_F(WindowFrameTest, AMaximisedWindowShowsItsClientAreaAlone)
{
    HWND hwnd = TopLevel(200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT client, framed = platform::FramedWindowRect(hwnd);
    GetWindowRect(hwnd, &client);
    // Equal on all four sides: nothing is added around a maximised window, so even the screen's
    // corner pixel belongs to the client area.
    EXPECT_EQ(framed.left, client.left);
    EXPECT_EQ(framed.top, client.top);
    EXPECT_EQ(framed.right, client.right);
    EXPECT_EQ(framed.bottom, client.bottom);
    EXPECT_EQ(platform::FramePartAt(hwnd, POINT{0, 0}), FramePart::Client);
}

TEST_F(WindowFrameTest, TheColoursOfAnActiveAndAnInactiveFrame)
{
    HWND hwnd = Dialog();
    const COLORREF black = RGB(0, 0, 0), navy = RGB(0, 0, 128), white = RGB(255, 255, 255);
    const COLORREF grey = RGB(192, 192, 192);
    // Read at row 150, the left side goes from the outline at column 95 through the band at 97 to
    // the inner line at 99, and the client area starts at 100. Only the band and the caption
    // change with activation, from navy to white.
    struct Point {
        int x, y;
        COLORREF active, inactive;
        const char* what;
    } points[] = {
        {95, 150, black, black, "the outline"},
        {200, 75, black, black, "the outline on top"},
        {97, 150, navy, white, "the band"},
        {99, 150, black, black, "the inner line"},
        {296, 88, navy, white, "the caption"},
        {200, 99, black, black, "the line under the caption"},
        {102, 81, grey, grey, "the system-menu box"},
        {118, 88, black, black, "the line right of the system-menu box"},
        {150, 150, kUntouched, kUntouched, "the client area"},
    };
    for (bool active : {true, false}) {
        // Each state gets a new surface, so pixels left by the active pass can't satisfy the
        // inactive one.
        platform::Surface screen;
        screen.Resize(640, 480, kUntouched);
        platform::DrawWindowFrame(hwnd, active, &screen);
        for (const Point& p : points) {
            SCOPED_TRACE(::testing::Message() << p.what << (active ? ", active" : ", inactive"));
            // The client-area point must keep the fill colour, which shows that drawing the frame
            // leaves the window's contents alone.
            EXPECT_EQ(screen.At(p.x, p.y), active ? p.active : p.inactive);
        }
    }
}

}  // namespace
}  // namespace usertest
