/*
 * Gives the control tests a parent window that writes down what its controls send it, along with
 * helpers that feed in mouse and keyboard input. Input goes through the headless host and is
 * pumped until the queue is empty, so its effects are in the records when a helper returns. The
 * records and the settings that steer the parent's answers are static, because the window
 * procedure is a free function; SetUp therefore resets them before it makes the window.
 */
#include "control_test.h"

#include "platform/user/message_clock.h"

namespace controlstest {

std::vector<Command> ControlTest::commands;
std::vector<Scroll> ControlTest::scrolls;
std::vector<DRAWITEMSTRUCT> ControlTest::draws;
int ControlTest::measureCount = 0;
UINT ControlTest::itemHeight = 0;
COLORREF ControlTest::paneColour = kLightGrey;
bool ControlTest::answerColours = false;
std::function<void(const DRAWITEMSTRUCT&)> ControlTest::drawer;

namespace {

// The brush last handed to a control, kept so that it can be deleted when the next one is made.
HBRUSH paneBrush = 0;

// The low word of lParam holds the control's handle and the high word its notification code.
LRESULT RecordCommand(WPARAM id, LPARAM lParam)
{
    ControlTest::commands.push_back(Command{id, static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)});
    return 0;
}

// Here the handle is in the high word and the position in the low one, which is read as signed.
// The tracking position is fetched at once, as it may have changed by the time a test looks.
LRESULT RecordScroll(WPARAM code, LPARAM lParam)
{
    HWND bar = static_cast<HWND>(HIWORD(lParam));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, -1};
    GetScrollInfo(bar, SB_CTL, &info);
    ControlTest::scrolls.push_back(Scroll{code, static_cast<int16_t>(LOWORD(lParam)), bar, info.nTrackPos});
    return 0;
}

LRESULT RecordDraw(LPARAM lParam)
{
    // The structure is copied because the sender's is good only during the message. It is stored
    // before the drawer runs, so the record remains even if the drawer destroys the control.
    ControlTest::draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    if (ControlTest::drawer)
        ControlTest::drawer(ControlTest::draws.back());
    return TRUE;
}

LRESULT Measure(LPARAM lParam)
{
    ++ControlTest::measureCount;
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Zero leaves the height already in the structure untouched.
    if (ControlTest::itemHeight != 0)
        mis->itemHeight = ControlTest::itemHeight;
    return TRUE;
}

// When asked, the parent gives its controls the pane colour.
LRESULT ControlColours(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!ControlTest::answerColours)
        return DefWindowProc(hwnd, WM_CTLCOLOR, wParam, lParam);
    // The control paints with the brush after this function has returned, so it can't be deleted
    // at the end of the call that made it; the next request does that.
    if (paneBrush != 0)
        DeleteObject(paneBrush);
    paneBrush = CreateSolidBrush(ControlTest::paneColour);
    // Text backgrounds have to match the brush, or captions would stand in boxes of another
    // colour.
    SetBkColor(static_cast<HDC>(wParam), ControlTest::paneColour);
    return paneBrush;
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return RecordCommand(wParam, lParam);
    case WM_VSCROLL:
        return RecordScroll(wParam, lParam);
    case WM_DRAWITEM:
        return RecordDraw(lParam);
    case WM_MEASUREITEM:
        return Measure(lParam);
    case WM_CTLCOLOR:
        return ControlColours(hwnd, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterParentClass()
{
    // SetUp runs for every test, but a class name can be registered only once in the process.
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "CTLPARENT";
    RegisterClass(&wc);
}

}  // namespace

void ControlTest::SetUp()
{
    RegisterParentClass();
    // Everything is reset before CreateWindow, because the parent's procedure already runs during
    // creation and reads these values.
    ClearRecords();
    itemHeight = 0;
    paneColour = kLightGrey;
    answerColours = false;
    drawer = nullptr;
    parent =
        CreateWindow("CTLPARENT", "Controls", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
    ASSERT_NE(parent, 0);
    Pump();
}

void ControlTest::TearDown()
{
    // A test may have destroyed the parent itself.
    if (IsWindow(parent))
        DestroyWindow(parent);
    Pump();
    drawer = nullptr;
}

void ControlTest::ClearRecords()
{
    commands.clear();
    scrolls.clear();
    draws.clear();
    measureCount = 0;
}

HWND ControlTest::Control(LPCSTR className, LPCSTR text, DWORD style, int id, int x, int y, int w, int h)
{
    return CreateWindow(className, text, style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
}

void ControlTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // A WM_QUIT left by a closing window is dropped, so the messages behind it are still
        // handled.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ControlTest::Wait(DWORD milliseconds)
{
    // Moves the message time forward instead of sleeping, then handles whatever has become due.
    platform::AdvanceMessageTime(milliseconds);
    Pump();
}

// The coordinates may lie outside the window, which is how tests drag off a control.
void ControlTest::MouseDown(HWND hwnd, int x, int y)
{
    platform::HeadlessHost::SendMouse(hwnd, WM_LBUTTONDOWN, x, y);
    Pump();
}

void ControlTest::MouseMove(HWND hwnd, int x, int y)
{
    platform::HeadlessHost::SendMouse(hwnd, WM_MOUSEMOVE, x, y);
    Pump();
}

void ControlTest::MouseUp(HWND hwnd, int x, int y)
{
    platform::HeadlessHost::SendMouse(hwnd, WM_LBUTTONUP, x, y);
    Pump();
}

void ControlTest::Click(HWND hwnd, int x, int y)
{
    MouseDown(hwnd, x, y);
    MouseUp(hwnd, x, y);
}

void ControlTest::Key(WORD vk)
{
    // A key carries no window and goes wherever the focus is. The wait takes the host's input in
    // before Pump looks for it; as the key is already queued, waiting without a limit is
    // acceptable.
    host.Key(vk);
    host.WaitForInput(platform::Host::kForever);
    Pump();
}

void ControlTest::KeyDown(WORD vk)
{
    host.KeyDown(vk);
    host.WaitForInput(platform::Host::kForever);
    Pump();
}

void ControlTest::KeyUp(WORD vk)
{
    host.KeyUp(vk);
    host.WaitForInput(platform::Host::kForever);
    Pump();
}

void ControlTest::Char(BYTE character)
{
    host.Char(character);
    host.WaitForInput(platform::Host::kForever);
    Pump();
}

void ControlTest::Save(const std::string& name) const
{
    // Writes the whole parent, with all its controls, as an image to look at; no test compares it.
    host.SavePng(parent, std::string(QUILVAR_BINARY_DIR) + "/tests/" + name + ".png");
}

}  // namespace controlstest
