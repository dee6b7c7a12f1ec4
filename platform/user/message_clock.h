// The message clock: the time stamp of messages and the time of timers.
#pragma once

#include "platform/types.h"

namespace platform {

// Milliseconds since the platform started; the time stamp of queued messages.
DWORD MessageTime();
// A scripted host stops the clock: from then on it moves only by
// AdvanceMessageTime, so that timers and double clicks do not depend on how
// fast the script runs.
void UseScriptedTime(bool scripted);
// Moves the clock on at once.
void AdvanceMessageTime(DWORD milliseconds);

}  // namespace platform
