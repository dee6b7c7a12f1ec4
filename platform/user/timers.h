// The timers of SetTimer, as the message queue sees them.
#pragma once

#include "platform/user.h"

namespace platform {

// The WM_TIMER of the first timer that is due and passes the window filter;
// with `remove` the timer starts its next interval.
bool TakeTimerMessage(MSG* msg, HWND filter, bool remove);
// Milliseconds until the next timer is due (0 when one is), or kNoTimerDue
// when none runs.
inline constexpr DWORD kNoTimerDue = 0xFFFFFFFF;
DWORD TimeToNextTimer();
// Drops the timers of a window being destroyed.
void KillTimersOf(HWND hwnd);

}  // namespace platform
