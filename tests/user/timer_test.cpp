// SetTimer and KillTimer: when WM_TIMER comes, how often, and to whom. Time
// passes on the platform's clock only where a test moves it on.
#include "platform/user/message_clock.h"
#include "test_window.h"

namespace usertest {
namespace {

using Timers = UserTest;

// The WM_TIMER ids that the queue hands out now, in order.
std::vector<WPARAM> DueTimers()
{
    // Dispatching inside the loop matters for more than timers: PM_REMOVE does not take WM_PAINT
    // away, so a pending paint would be handed out again and again until the window has painted.
    std::vector<WPARAM> ids;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_TIMER)
            ids.push_back(msg.wParam);
        DispatchMessage(&msg);
    }
    return ids;
}

TEST_F(Timers, ComeOncePerIntervalHoweverLateAndStopWhenKilled)
{
    HWND hwnd = TopLevel();
    Pump();
    ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
    // 99 of the 100 milliseconds are too early; the one that follows makes the timer due.
    platform::AdvanceMessageTime(99);
    EXPECT_TRUE(DueTimers().empty());
    platform::AdvanceMessageTime(1);
    EXPECT_EQ(DueTimers(), (std::vector<WPARAM>{7}));
    // Long overdue, it still comes once, and the next interval starts then.
    platform::AdvanceMessageTime(1000);
    EXPECT_EQ(DueTimers(), (std::vector<WPARAM>{7}));
    platform::AdvanceMessageTime(50);
    EXPECT_TRUE(DueTimers().empty());
    EXPECT_TRUE(KillTimer(hwnd, 7));
    // The first call removed the timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(hwnd, 7));
    platform::AdvanceMessageTime(1000);
    EXPECT_TRUE(DueTimers().empty());
}

TEST_F(Timers, SettingAgainRestartsWithTheNewInterval)
{
    HWND hwnd = TopLevel();
    Pump();
    SetTimer(hwnd, 1, 100, nullptr);
    platform::AdvanceMessageTime(80);
    // Setting the same id replaces the timer. It now counts from 80 and falls due at 110; if the
    // old one had survived, it would show up in the check at 109, having been due at 100.
    SetTimer(hwnd, 1, 30, nullptr);
    platform::AdvanceMessageTime(29);
    EXPECT_TRUE(DueTimers().empty());
    platform::AdvanceMessageTime(1);
    EXPECT_EQ(DueTimers(), (std::vector<WPARAM>{1}));
}

TEST_F(Timers, WaitBehindPostedMessagesAndPaint)
{
    HWND hwnd = TopLevel();
    Pump();
    SetTimer(hwnd, 3, 10, nullptr);
    platform::AdvanceMessageTime(10);
    // The timer is already due before the paint is requested and the message posted, yet they come
    // out in the reverse order. What decides is the kind of message, not its age.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Painting clears the update region. Without this dispatch the next GetMessage would return
    // WM_PAINT again instead of the timer.
    DispatchMessage(&msg);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Timers, GoWithTheirWindow)
{
    HWND parent = TopLevel();
    HWND child = Child(parent, 5, 0, 0, 10, 10);
    Pump();
    SetTimer(child, 1, 10, nullptr);
    // The timer is dropped with the child although the parent and the queue live on.
    DestroyWindow(child);
    platform::AdvanceMessageTime(10);
    EXPECT_TRUE(DueTimers().empty());
    // A destroyed window can't be given a new timer; 0 reports the failure.
    EXPECT_EQ(SetTimer(child, 1, 10, nullptr), 0u);
}

// A timer procedure is a plain function and can't capture a test's locals, so the count lives here
// and the test resets it before use.
UINT procCalls = 0;
void CountCall(HWND, UINT message, UINT id, DWORD)
{
    if (message == WM_TIMER && id == 2)
        procCalls++;
}

TEST_F(Timers, WithAProcedureDispatchCallsItInsteadOfTheWindow)
{
    HWND hwnd = TopLevel();
    Pump();
    procCalls = 0;
    SetTimer(hwnd, 2, 10, CountCall);
    Log().clear();
    platform::AdvanceMessageTime(10);
    // The message still passes through the queue with its id in wParam, which is why it is listed
    // here. Only DispatchMessage takes the other route, so the window's log stays without it.
    EXPECT_EQ(DueTimers(), (std::vector<WPARAM>{2}));
    EXPECT_EQ(procCalls, 1u);
    EXPECT_TRUE(Only({WM_TIMER}).empty());
    KillTimer(hwnd, 2);
}

}  // namespace
}  // namespace usertest
