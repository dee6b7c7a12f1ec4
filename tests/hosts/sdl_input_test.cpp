// The desktop host's input: events pushed into SDL, on its offscreen driver,
// come out as the messages the program gets, checked against a table.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/hosts/sdl/sdl_host.h"
#include "platform/win16.h"

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
};

// Shared at file scope because the window procedure is a plain function with no fixture to reach.
// Each case clears it before pushing its events.
std::vector<Received> received;

LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only key and wheel messages are kept. Painting, focus and size messages come through here
    // too, and recording them would upset the exact counts and sequences the tests compare.
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_MOUSEWHEEL)
        received.push_back({message, wParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class SdlInput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SDL picks its video driver when it is initialised, so this has to be set before the host
        // is made. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window's pixels in memory, not through a renderer: the GL libraries
        // a renderer loads keep allocations of their own after they are unloaded.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        host_ = std::make_unique<platform::SdlHost>();
        ASSERT_TRUE(host_->Ready()) << host_->Problem();
        WNDCLASS wc{};
        wc.lpfnWndProc = Procedure;
        wc.lpszClassName = "SDLINPUT";
        RegisterClass(&wc);
        window_ = CreateWindow("SDLINPUT", "input", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        SetFocus(window_);
        // Dispatches what creating, showing and focusing the window left waiting, before the first
        // test starts.
        Pump();
    }
    static void TearDownTestSuite()
    {
        // The window goes while its host still exists; resetting the host first would leave the
        // window to be destroyed without one.
        DestroyWindow(window_);
        host_.reset();
    }
    void SetUp() override
    {
        // Pumping comes before clearing, so that messages left by an earlier test are dispatched
        // and then forgotten. The other way round they would land in this test's record.
        Pump();
        received.clear();
    }

    // The SDL window of the test's window: the only one.
    static Uint32 WindowId()
    {
        // SDL numbers its windows from 1 and keeps 0 for no window, so 0 can stand for "not
        // found".
        for (Uint32 id = 1; id < 64; id++)
            if (SDL_GetWindowFromID(id) != nullptr)
                return id;
        return 0;
    }

    // Lets the host take every event pushed and the platform dispatch what
    // they became.
    static void Pump()
    {
        MSG msg;
        // The wait comes first because it turns SDL's events into messages; the loop then empties
        // the queue, PM_REMOVE taking out each message it finds.
        host_->WaitForInput(0);
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    static std::unique_ptr<platform::SdlHost> host_;
    static HWND window_;
};

std::unique_ptr<platform::SdlHost> SdlInput::host_;
HWND SdlInput::window_;

TEST_F(SdlInput, TheWheelTurnsAsItIsTurnedWhicheverWayItReports)
{
    // A flipped report has its sign reversed: y = -1 with SDL_MOUSEWHEEL_FLIPPED is a turn away
    // from the user and must give +WHEEL_DELTA.
    const struct {
        const char* what;
        Sint32 y;
        Uint32 direction;
        int delta;
    } kCases[] = {
        {"normal, away from the user", 1, SDL_MOUSEWHEEL_NORMAL, WHEEL_DELTA},
        {"normal, towards the user", -1, SDL_MOUSEWHEEL_NORMAL, -WHEEL_DELTA},
        {"normal, three notches towards", -3, SDL_MOUSEWHEEL_NORMAL, -3 * WHEEL_DELTA},
        {"flipped, away from the user", -1, SDL_MOUSEWHEEL_FLIPPED, WHEEL_DELTA},
        {"flipped, towards the user", 1, SDL_MOUSEWHEEL_FLIPPED, -WHEEL_DELTA},
    };
    ASSERT_NE(WindowId(), 0u);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        received.clear();
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = WindowId();
        event.wheel.y = c.y;
        event.wheel.direction = c.direction;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Pump();
        // One event makes one message, however many notches it carries: y = -3 gives a single
        // message of -360, not three of -120.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].message, static_cast<UINT>(WM_MOUSEWHEEL));
        // The delta is in the low word of wParam. The cast brings back its sign: -120 is held as
        // 0xFF88, which would otherwise read as 65416.
        EXPECT_EQ(static_cast<int16_t>(received[0].wParam & 0xFFFF), c.delta);
    }
}

TEST_F(SdlInput, EveryKeyOfTheKeyTableBecomesItsVirtualKey)
{
    const struct {
        SDL_Keycode key;
        WORD vk;
    } kKeys[] = {
        {SDLK_LEFT, VK_LEFT},    {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
        {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_HOME, VK_HOME},     {SDLK_END, VK_END},
        {SDLK_TAB, VK_TAB},      {SDLK_RETURN, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},
    };
    for (const auto& k : kKeys) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        received.clear();
        // Both events are pushed before the single Pump, so the order in which they come out is
        // tested as well.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = WindowId();
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = k.key;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
        Pump();
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const Received& r : received)
            got.push_back({r.message, r.wParam});
        // Comparing the whole list makes a missing, repeated or reordered message fail, not just a
        // wrong key.
        EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, k.vk}, {WM_KEYUP, k.vk}}));
    }
}

}  // namespace
