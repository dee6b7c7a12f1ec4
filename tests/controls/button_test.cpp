// The BUTTON control: clicks by mouse and space bar, the owner-draw
// notifications, and the look of push buttons.
#include <vector>

#include "control_test.h"

namespace controlstest {
namespace {

constexpr int kId = 503;
constexpr int kW = 60;
constexpr int kH = 24;

// Makes buttons under the recording parent and condenses the fixture's records into plain lists
// that a test can compare in one line.
class ButtonTest : public ControlTest {
protected:
    // Pumping before the return lets the first paint happen here, so its draw record is already in
    // place when a test starts. Tests that don't want it call ClearRecords.
    HWND Button(DWORD kind, LPCSTR text = "", DWORD extra = 0)
    {
        HWND button = Control("BUTTON", text, WS_CHILD | WS_VISIBLE | kind | extra, kId, 20, 20, kW, kH);
        Pump();
        return button;
    }

    std::vector<UINT> Actions() const
    {
        std::vector<UINT> actions;
        for (const DRAWITEMSTRUCT& d : draws)
            actions.push_back(d.itemAction);
        return actions;
    }
    std::vector<UINT> States() const
    {
        std::vector<UINT> states;
        for (const DRAWITEMSTRUCT& d : draws)
            states.push_back(d.itemState);
        return states;
    }
    // Collects the pixels row by row, so two pictures are equal only if the whole button looks the
    // same.
    std::vector<COLORREF> Picture(HWND button) const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                pixels.push_back(Pixel(button, x, y));
        }
        return pixels;
    }
    // Counts only clicks from kId, so other notifications and other controls don't disturb the
    // result.
    int Clicks() const
    {
        int clicks = 0;
        for (const Command& c : commands) {
            if (c.id == kId && c.code == BN_CLICKED)
                ++clicks;
        }
        return clicks;
    }
};

using U = std::vector<UINT>;

TEST_F(ButtonTest, AClickSendsItsIdAndBnClicked)
{
    HWND button = Button(BS_OWNERDRAW);
    Click(button, 10, 10);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, kId);
    EXPECT_EQ(commands[0].control, button);
    EXPECT_EQ(commands[0].code, BN_CLICKED);
}

TEST_F(ButtonTest, OnlyAReleaseInsideClicks)
{
    // Each case presses at (10, 10), follows the moves and releases. The button is 60 wide, so x =
    // 80 and x = -5 are outside; only the place of the release decides whether it clicks.
    struct Case {
        const char* what;
        std::vector<POINT> moves;
        POINT release;
        int clicks;
    } cases[] = {
        {"released outside", {{80, 10}}, {80, 10}, 0},
        {"out and back in", {{80, 10}, {10, 10}}, {10, 10}, 1},
        {"in and out", {{30, 5}, {-5, 5}}, {-5, 5}, 0},
    };
    HWND button = Button(BS_OWNERDRAW);
    for (const Case& c : cases) {
        ClearRecords();
        MouseDown(button, 10, 10);
        for (POINT p : c.moves)
            MouseMove(button, p.x, p.y);
        MouseUp(button, c.release.x, c.release.y);
        EXPECT_EQ(Clicks(), c.clicks) << c.what;
        // The capture must be given up even when the release was outside, or the button would go
        // on receiving the mouse.
        EXPECT_EQ(GetCapture(), 0) << c.what;
    }
}

TEST_F(ButtonTest, MovingOutAndBackTogglesThePressedDraw)
{
    HWND button = Button(BS_OWNERDRAW);
    MouseDown(button, 10, 10);
    // Drops the focus and press draws, leaving only what the moves and the release cause.
    ClearRecords();
    MouseMove(button, 80, 10);
    MouseMove(button, 90, 10);  // still outside: nothing new
    MouseMove(button, 10, 10);
    MouseUp(button, 10, 10);
    EXPECT_EQ(Actions(), (U{ODA_SELECT, ODA_SELECT, ODA_SELECT}));
    // Three draws for four events: released on leaving, pressed on coming back, released on the
    // button going up. The focus stays throughout.
    EXPECT_EQ(States(), (U{ODS_FOCUS, ODS_SELECTED | ODS_FOCUS, ODS_FOCUS}));
}

TEST_F(ButtonTest, OwnerDrawRecordsFollowPaintFocusAndPress)
{
    HWND button = Button(BS_OWNERDRAW);
    ASSERT_FALSE(draws.empty());
    // This refers into draws, so it must not be used after ClearRecords below.
    const DRAWITEMSTRUCT& first = draws[0];
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(first.CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(first.itemState, 0u);
    EXPECT_EQ(first.hwndItem, button);
    EXPECT_EQ(first.rcItem.right, kW);
    EXPECT_EQ(first.rcItem.bottom, kH);

    ClearRecords();
    MouseDown(button, 10, 10);
    MouseUp(button, 10, 10);
    // Focus comes first, then the press and the release.
    EXPECT_EQ(Actions(), (U{ODA_FOCUS, ODA_SELECT, ODA_SELECT}));
    EXPECT_EQ(States(), (U{ODS_FOCUS, ODS_SELECTED | ODS_FOCUS, ODS_FOCUS}));
}

// A face wider than its button is cut at the button's edges, on every kind
// of draw.
TEST_F(ButtonTest, TheOwnersDrawingStaysInsideTheButton)
{
    // Set before the button is made, so that the very first paint goes through it as well.
    drawer = [](const DRAWITEMSTRUCT& d) {
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        RECT wide = {-10, -10, kW + 10, kH + 10};
        FillRect(d.hDC, &wide, blue);
        DeleteObject(blue);
    };
    HWND button = Button(BS_OWNERDRAW);
    MouseDown(button, 5, 5);
    MouseUp(button, 5, 5);
    // Confirms that the drawer ran for all three kinds of action; otherwise the pixel checks below
    // would prove less.
    ASSERT_EQ(Actions(), (U{ODA_DRAWENTIRE, ODA_FOCUS, ODA_SELECT, ODA_SELECT}));
    EXPECT_EQ(Pixel(button, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(button, kW - 1, kH - 1), RGB(0, 0, 255));
    // The button covers x 20 to 79 and y 20 to 43. These three points lie just right of it, left
    // of it and below it, and would be blue if the drawing had spilled over.
    EXPECT_EQ(Pixel(parent, 20 + kW, 20), kLightGrey);
    EXPECT_EQ(Pixel(parent, 19, 20), kLightGrey);
    EXPECT_EQ(Pixel(parent, 20, 20 + kH), kLightGrey);
}

TEST_F(ButtonTest, LosingTheFocusRedrawsTheWholeButtonWithoutIt)
{
    HWND button = Button(BS_OWNERDRAW);
    SetFocus(button);
    Pump();
    ClearRecords();
    SetFocus(parent);
    Pump();
    // Two draws come from one loss of focus: the focus change itself, then the whole button.
    // Neither may still carry ODS_FOCUS.
    EXPECT_EQ(Actions(), (U{ODA_FOCUS, ODA_DRAWENTIRE}));
    EXPECT_EQ(States(), (U{0, 0}));
}

TEST_F(ButtonTest, ADisabledButtonDrawsDisabledAndIgnoresInput)
{
    HWND button = Button(BS_OWNERDRAW);
    ClearRecords();
    EnableWindow(button, FALSE);
    Pump();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(draws.back().itemState, static_cast<UINT>(ODS_DISABLED));
    ClearRecords();
    Click(button, 10, 10);
    // The keys are sent straight to the button because it should refuse them even when they reach
    // it, whichever window has the focus.
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(button, WM_KEYUP, VK_SPACE, 0);
    Pump();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ButtonTest, TheSpaceBarPressesAndClicksOnRelease)
{
    HWND button = Button(BS_OWNERDRAW);
    // KeyDown and KeyUp name no window, so the button must have the focus to receive them.
    SetFocus(button);
    Pump();
    ClearRecords();
    KeyDown(VK_SPACE);
    EXPECT_EQ(States(), (U{ODS_SELECTED | ODS_FOCUS}));
    EXPECT_EQ(Clicks(), 0);
    KeyDown(VK_SPACE);  // the key repeating changes nothing
    KeyUp(VK_SPACE);
    EXPECT_EQ(Clicks(), 1);
    // One draw for the press and one for the release; a third would mean that the repeated key had
    // drawn again.
    EXPECT_EQ(Actions(), (U{ODA_SELECT, ODA_SELECT}));
    EXPECT_EQ(draws.back().itemState, static_cast<UINT>(ODS_FOCUS));
    ClearRecords();
    // The Return key must not click: a button by itself answers only the space bar.
    Key(VK_RETURN);
    EXPECT_EQ(Clicks(), 0);
}

// The parent may destroy the button while it handles the click.
TEST_F(ButtonTest, AButtonItsOwnerDestroysWhileDrawingItIsLeftAlone)
{
    HWND button = Button(BS_OWNERDRAW);
    HWND other = Control("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kId + 1, 100, 20, kW, kH);
    SetFocus(button);
    MouseDown(button, 5, 5);
    // Losing the focus while pressed draws the button released: the owner
    // destroys it there, and the button must not touch its state afterwards.
    drawer = [&](const DRAWITEMSTRUCT&) {
        // The drawer also runs for the other button, which gains the focus and draws after the
        // first one is gone, so the handle has to be tested before each use.
        if (IsWindow(button))
            DestroyWindow(button);
    };
    SetFocus(other);
    Pump();
    EXPECT_FALSE(IsWindow(button));
}

TEST_F(ButtonTest, AButtonDestroyedByItsClickIsLeftAlone)
{
    // Static because a window procedure is a plain function that can capture nothing, and a local
    // struct may use only static locals of its function.
    static HWND doomed;
    struct Destroyer {
        static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            // The handle is still 0 while the windows are being made and stale after the click;
            // IsWindow turns both away.
            if (message == WM_COMMAND && IsWindow(doomed))
                DestroyWindow(doomed);
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
    };
    WNDCLASS wc = {};
    wc.lpfnWndProc = Destroyer::Proc;
    wc.lpszClassName = "DESTROYER";
    RegisterClass(&wc);
    // A separate owner is needed because the fixture's parent only records WM_COMMAND and never
    // destroys anything in answer.
    HWND owner = CreateWindow("DESTROYER", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 60, 0, 0, 0, nullptr);
    HWND victim = CreateWindow("BUTTON", "X", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, owner,
                               static_cast<HMENU>(1), 0, nullptr);
    doomed = victim;
    Pump();
    // The release sends WM_COMMAND, and the button's window is destroyed before that call returns
    // to the button's own code.
    Click(victim, 5, 5);
    EXPECT_FALSE(IsWindow(victim));
    // This window is not a child of the fixture's parent, so TearDown would leave it standing.
    DestroyWindow(owner);
}

TEST_F(ButtonTest, BmGetStateReportsPressAndFocus)
{
    HWND button = Button(BS_PUSHBUTTON, "OK");
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0);
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0x0004);
    // The press is taken back first, so that the next state shows the focus bit alone: 0x0004
    // follows BM_SETSTATE and 0x0008 the focus.
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    SetFocus(button);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0x0008);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // Changing the style of a live button must also change its answer to WM_GETDLGCODE.
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// Outline black with its corners left out (two pixels thick on the default
// button), white highlight and grey shadow inside, the caption centred.
TEST_F(ButtonTest, PushButtonsLookRaisedWithAThickerOutlineWhenDefault)
{
    // Must be set before the buttons paint, since the corner pixels checked below come from the
    // parent's answer to WM_CTLCOLOR.
    answerColours = true;
    HWND normal = Button(BS_PUSHBUTTON, "Cancel");
    HWND def = Control("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 1, 100, 20, kW, kH);
    Pump();
    Save("buttons");
    struct Case {
        HWND button;
        int border;
    } cases[] = {{normal, 1}, {def, 2}};
    for (const Case& c : cases) {
        // The bevel moves inward with the outline. For a border of 1 the highlight is at row 1 and
        // the shadow at columns 58 and 57; for 2 they are at row 2 and columns 57 and 56.
        int b = c.border;
        EXPECT_EQ(Pixel(c.button, 0, 0), kLightGrey) << "corner in the parent's colour";
        EXPECT_EQ(Pixel(c.button, kW - 1, kH - 1), kLightGrey);
        EXPECT_EQ(Pixel(c.button, kW / 2, 0), kBlack);
        EXPECT_EQ(Pixel(c.button, 0, kH / 2), kBlack);
        EXPECT_EQ(Pixel(c.button, kW / 2, b - 1), kBlack);
        EXPECT_EQ(Pixel(c.button, kW / 2, b), kWhite) << b;
        EXPECT_EQ(Pixel(c.button, b, kH / 2), kWhite) << b;
        EXPECT_EQ(Pixel(c.button, kW - 1 - b, kH / 2), kGrey) << b;
        EXPECT_EQ(Pixel(c.button, kW - 2 - b, kH / 2), kGrey) << b;
        EXPECT_EQ(Pixel(c.button, kW / 2, kH - 1 - b), kGrey) << b;
        int ink = 0;
        for (int y = 0; y < kH; ++y) {
            // Counts black pixels only in columns 4 to 55 and rows 4 to 19, clear of even the
            // thicker outline, so what is counted is the caption. The low threshold avoids
            // depending on exact letter shapes.
            for (int x = 4; x < kW - 4; ++x)
                ink += Pixel(c.button, x, y) == kBlack && y > 3 && y < kH - 4;
        }
        EXPECT_GT(ink, 10) << "the caption is drawn";
    }
}

TEST_F(ButtonTest, PressedAndFocusedPushButtonsLookSo)
{
    HWND button = Button(BS_PUSHBUTTON, "OK");
    EXPECT_EQ(Pixel(button, 0, 0), GetSysColor(COLOR_WINDOW))
        << "corners take the window colour when the parent gives none";
    // Kept as the reference: the focus must change the picture, and losing it must bring back
    // exactly these pixels.
    std::vector<COLORREF> plain = Picture(button);
    SetFocus(button);
    Pump();
    Save("button_focused");
    EXPECT_NE(Picture(button), plain) << "a dotted rectangle surrounds the caption";
    SetFocus(parent);
    Pump();
    EXPECT_EQ(Picture(button), plain);

    MouseDown(button, 10, 10);
    Save("button_pressed");
    EXPECT_EQ(Pixel(button, kW / 2, 1), kGrey) << "a pressed button has its shadow at the top";
    EXPECT_EQ(Pixel(button, 1, kH / 2), kGrey);
    // The right edge loses the grey shadow it has when raised, since the shadow has moved to the
    // top and left.
    EXPECT_EQ(Pixel(button, kW - 2, kH / 2), kLightGrey);
    MouseUp(button, 10, 10);
    EXPECT_EQ(Pixel(button, kW / 2, 1), kWhite);
}

}  // namespace
}  // namespace controlstest
