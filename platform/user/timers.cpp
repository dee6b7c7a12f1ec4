// SetTimer and KillTimer: a short list of intervals measured on the message
// clock, turned into WM_TIMER by the message queue when nothing else waits.
#include "platform/user/timers.h"

#include <algorithm>
#include <vector>

#include "platform/user/message_clock.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

struct Timer {
    HWND hwnd;
    UINT id;
    UINT interval;
    DWORD start;
    TIMERPROC proc;
};

std::vector<Timer>& Timers()
{
    static std::vector<Timer> timers;
    return timers;
}

// Wrap-safe: the clock is a 32-bit millisecond count.
DWORD Elapsed(const Timer& t, DWORD now)
{
    return now - t.start;
}

std::vector<Timer>::iterator Find(HWND hwnd, UINT id)
{
    auto& timers = Timers();
    return std::find_if(timers.begin(), timers.end(),
                        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace

bool TakeTimerMessage(MSG* msg, HWND filter, bool remove)
{
    DWORD now = MessageTime();
    for (Timer& t : Timers()) {
        if (Elapsed(t, now) < t.interval)
            continue;
        if (filter != 0 && (t.hwnd == 0 || !IsAncestor(filter, t.hwnd)))
            continue;
        LPARAM proc = reinterpret_cast<LPARAM>(t.proc);
        *msg = MSG{t.hwnd, WM_TIMER, static_cast<WPARAM>(t.id), proc, now, {0, 0}};
        if (remove)
            t.start = now;
        return true;
    }
    return false;
}

DWORD TimeToNextTimer()
{
    DWORD now = MessageTime();
    DWORD next = kNoTimerDue;
    for (const Timer& t : Timers()) {
        DWORD elapsed = Elapsed(t, now);
        DWORD left = elapsed >= t.interval ? 0 : t.interval - elapsed;
        next = std::min(next, left);
    }
    return next;
}

void KillTimersOf(HWND hwnd)
{
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 timers.end());
}

}  // namespace platform

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc)
{
    if (hwnd != 0 && platform::FindWindowRecord(hwnd) == nullptr)
        return 0;
    if (hwnd == 0) {
        // A timer of no window is told apart by an id of its own.
        id = 1;
        while (platform::Find(0, id) != platform::Timers().end())
            id++;
    }
    if (id == 0)
        return 0;
    // An interval of 0 would be due on every pass of the loop.
    milliseconds = std::max<UINT>(milliseconds, 1);
    platform::Timer timer{hwnd, id, milliseconds, platform::MessageTime(), proc};
    auto found = platform::Find(hwnd, id);
    if (found != platform::Timers().end()) {
        *found = timer;
    } else {
        platform::Timers().push_back(timer);
    }
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    auto found = platform::Find(hwnd, id);
    if (found == platform::Timers().end())
        return FALSE;
    platform::Timers().erase(found);
    return TRUE;
}
