// The Windows host, on a stand-in for the system: what the system sends
// comes out as the messages the program gets, at the program's scale and
// never in the middle of a platform call; the frames it is given to show are
// the framebuffer's colours, as palette indices in padded rows while they fit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/hosts/win32/win32_host.h"
#include "platform/win16.h"
#include "tests/hosts/fake_win32_native.h"

namespace {

using platform::win32::Button;

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Received> received;
bool showing = false;  // the test is inside ShowWindow
bool sizedWhileShowing = false;

LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_MOUSEWHEEL ||
        message == WM_LBUTTONDOWN || message == WM_SIZE)
        received.push_back({message, wParam, lParam});
    if (message == WM_SIZE && showing)
        sizedWhileShowing = true;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Win32Input : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Twice 640 x 480: the host draws at a factor of 2.
        fake_system::SetScreen(1280, 960);
        host_ = std::make_unique<platform::Win32Host>();
        ASSERT_TRUE(host_->Ready()) << host_->Problem();
        WNDCLASS wc{};
        wc.lpfnWndProc = Procedure;
        wc.lpszClassName = "WIN32INPUT";
        RegisterClass(&wc);
        window_ = CreateWindow("WIN32INPUT", "input", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        SetFocus(window_);
        Pump();
    }
    static void TearDownTestSuite()
    {
        DestroyWindow(window_);
        host_.reset();
    }
    void SetUp() override
    {
        Pump();
        received.clear();
    }

    // The host's next wait, and the platform dispatching what it became.
    static void Pump()
    {
        MSG msg;
        host_->WaitForInput(0);
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    static unsigned Window() { return window_; }
    static platform::win32::Listener& System() { return *fake_system::Listener(); }

    static std::unique_ptr<platform::Win32Host> host_;
    static HWND window_;
};

std::unique_ptr<platform::Win32Host> Win32Input::host_;
HWND Win32Input::window_;

// A wheel of finer steps than a notch adds them up; what is left of a notch
// waits for the next turn the same way.
TEST_F(Win32Input, TheWheelTurnsByWholeNotchesAsTheyAddUp)
{
    const struct {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> notches;  // in 120ths, each a WM_MOUSEWHEEL
    } kCases[] = {
        {"a notch away from the user", {120}, {120}},
        {"a notch towards the user", {-120}, {-120}},
        {"three notches at once", {360}, {360}},
        {"two halves of a notch", {60, 60}, {120}},
        {"a quarter left over, then made whole", {40, 40, 40, 40, 80}, {120, 120}},
        {"half a notch each way", {60, -60}, {}},
        {"towards, in thirds", {-40, -40, -40}, {-120}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        received.clear();
        for (int delta : c.deltas)
            fake_system::SendAtNextWait([=] { System().WheelTurned(Window(), 20, 20, delta); });
        for (size_t i = 0; i < c.deltas.size(); i++)
            Pump();
        std::vector<int> got;
        for (const Received& r : received)
            if (r.message == WM_MOUSEWHEEL)
                got.push_back(static_cast<int16_t>(r.wParam & 0xFFFF));
        EXPECT_EQ(got, c.notches);
    }
}

TEST_F(Win32Input, TheKeysThePlatformKnowsComeDownAndUpAsTheyAre)
{
    const WORD kKnown[] = {VK_LEFT,    VK_RIGHT, VK_UP,     VK_DOWN,   VK_PRIOR, VK_NEXT, VK_HOME,
                           VK_END,     VK_TAB,   VK_RETURN, VK_ESCAPE, VK_SPACE, VK_BACK, VK_SHIFT,
                           VK_CONTROL, 'A',      'Z',       '0',       '9',      VK_F1,   VK_F1 + 11};
    for (WORD vk : kKnown) {
        SCOPED_TRACE(vk);
        received.clear();
        fake_system::SendAtNextWait([=] {
            System().Key(true, vk);
            System().Key(false, vk);
        });
        Pump();
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const Received& r : received)
            got.push_back({r.message, r.wParam});
        EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, vk}, {WM_KEYUP, vk}}));
    }
    // Keys of the system's that the platform has no meaning for: the
    // Windows key, Num Lock, F13, the numeric keypad's 5.
    for (unsigned vk : {0x5Bu, 0x90u, 0x7Cu, 0x65u}) {
        SCOPED_TRACE(vk);
        received.clear();
        fake_system::SendAtNextWait([=] { System().Key(true, vk); });
        Pump();
        EXPECT_TRUE(received.empty());
    }
}

TEST_F(Win32Input, TheMouseIsInThePlatformsPixelsAtTheHostsFactor)
{
    fake_system::SendAtNextWait([] {
        System().MouseButton(Window(), Button::kLeft, true, 41, 21);
        System().MouseButton(Window(), Button::kLeft, false, 41, 21);
    });
    Pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(received[0].lParam, MAKELPARAM(20, 10));
}

// Windows sends a window's size and activation inside the call that shows
// it; the platform hears of them at its next wait, not inside its own call.
TEST_F(Win32Input, WhatTheSystemSendsInsideAPlatformCallWaitsForTheNextWait)
{
    // Without a sizing border the window keeps the host's factor.
    HWND other = CreateWindow("WIN32INPUT", "other", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 50,
                              0, 0, 0, nullptr);
    unsigned native = other;
    fake_system::SendWhileShowing([=] { System().Resized(native, 301, 200); });
    received.clear();
    sizedWhileShowing = false;
    showing = true;
    ShowWindow(other, SW_SHOWNORMAL);
    showing = false;
    EXPECT_FALSE(sizedWhileShowing);
    RECT client;
    GetClientRect(other, &client);
    EXPECT_EQ(client.right, 100);
    Pump();
    GetClientRect(other, &client);
    // 301 screen pixels are covered by 151 of the platform's at a factor of 2.
    EXPECT_EQ(client.right, 151);
    EXPECT_EQ(client.bottom, 100);
    DestroyWindow(other);
}

// A window the system moved is where the system put it, in the platform's
// pixels, so that its dialogs come over it.
TEST_F(Win32Input, AWindowTheSystemMovedIsWhereItPutIt)
{
    RECT before;
    GetWindowRect(window_, &before);
    fake_system::SendAtNextWait([] { System().Moved(Window(), 101, 61); });
    Pump();
    RECT after;
    GetWindowRect(window_, &after);
    EXPECT_EQ(after.left, 50);
    EXPECT_EQ(after.top, 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(Win32Input, AFrameIsPaletteIndicesInPaddedRowsWhileItsColoursFit)
{
    platform::Surface pixels;
    pixels.Resize(3, 2, RGB(1, 2, 3));
    pixels.At(1, 0) = RGB(255, 0, 0);
    pixels.At(2, 1) = RGB(0, 0, 255);
    host_->Present(window_, pixels);
    int scale = 0;
    const platform::win32::Frame* frame = System().FrameOf(Window(), &scale);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(frame->palette, (std::vector<std::uint32_t>{0x010203, 0xFF0000, 0x0000FF}));
    // Each row a whole number of 32-bit words.
    EXPECT_EQ(frame->indices, (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 2, 0}));

    // Past 256 colours, each pixel is its colour.
    pixels.Resize(300, 1, 0);
    for (int x = 0; x < 300; x++)
        pixels.At(x, 0) = RGB(x & 0xFF, x >> 8, 7);
    host_->Present(window_, pixels);
    frame = System().FrameOf(Window(), &scale);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->palette.empty());
    ASSERT_EQ(frame->colours.size(), 300u);
    EXPECT_EQ(frame->colours[0], 0x000007u);
    EXPECT_EQ(frame->colours[299], 0x2B0107u);
}

}  // namespace
