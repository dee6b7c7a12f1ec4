/*
 * Records what the test windows receive and lets a test answer chosen messages before the default
 * handling. The window procedure appends to the log, then looks the message up in the handler map,
 * and falls back to DefWindowProc when no handler takes it. The log and the map are shared by the
 * whole process, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include "test_window.h"

namespace usertest {
namespace {

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back(Received{hwnd, message, wParam, lParam});
    auto found = Handlers().find(message);
    if (found != Handlers().end()) {
        // A handler that returns true without setting the result answers 0.
        LRESULT result = 0;
        // Copy: the handler may replace itself.
        Handler handler = found->second;
        if (handler(hwnd, wParam, lParam, &result))
            return result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

std::map<UINT, Handler>& Handlers()
{
    static std::map<UINT, Handler> handlers;
    return handlers;
}

void RegisterTestClasses()
{
    // The flag outlives each fixture, because a class name can be registered only once while its
    // class exists.
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS wc{};
    wc.lpfnWndProc = TestProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "TESTWND";
    RegisterClass(&wc);
    // The second class reuses the same structure, so its windows have the same procedure and write
    // to the same log.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "TESTDBL";
    RegisterClass(&wc);
}

std::vector<Received> Only(std::initializer_list<UINT> messages)
{
    std::vector<Received> out;
    for (const Received& r : Log()) {
        for (UINT m : messages) {
            // There is no break after a match, so a message listed twice in `messages` is returned
            // twice.
            if (r.message == m)
                out.push_back(r);
        }
    }
    return out;
}

void UserTest::SetUp()
{
    RegisterTestClasses();
    Log().clear();
    Handlers().clear();
}

void UserTest::TearDown()
{
    // Handlers go first: destroying windows sends more messages, and a handler may still refer to
    // locals of the test body that has ended.
    Handlers().clear();
    for (HWND hwnd : created) {
        // The test may already have destroyed the window itself.
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    // Leave nothing queued for the next test.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessage(&msg);
    }
    Log().clear();
}

HWND UserTest::TopLevel(int w, int h, DWORD style)
{
    HWND hwnd = CreateWindow("TESTWND", "Test", style, 0, 0, w, h, 0, 0, 0, nullptr);
    created.push_back(hwnd);
    return hwnd;
}

HWND UserTest::Child(HWND parent, int id, int x, int y, int w, int h, DWORD style)
{
    // For a child window the menu argument carries its id.
    return CreateWindow("TESTWND", "", style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
}

void UserTest::Pump()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // A quit message is dropped without ending the loop, so whatever is queued behind it still
        // runs.
        if (msg.message == WM_QUIT)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace usertest
