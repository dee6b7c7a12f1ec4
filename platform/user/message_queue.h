// The application's message queue, as the rest of USER and the hosts see it.
#pragma once

#include "platform/user.h"

namespace platform {

// Puts a message at the end of the queue (input from the host, posts).
void QueueMessage(const MSG& msg);
// Puts a message at the head of the queue: the next one to be fetched.
void QueueMessageFirst(const MSG& msg);
// Drops every queued message addressed to the window.
void RemoveMessagesFor(HWND hwnd);
// Milliseconds since the platform started; the time stamp of queued messages.
DWORD MessageTime();
// A scripted host stops the clock: from then on it moves only by
// AdvanceMessageTime, so that timers and double clicks do not depend on how
// fast the script runs.
void UseScriptedTime(bool scripted);
// Moves the clock on at once.
void AdvanceMessageTime(DWORD milliseconds);

}  // namespace platform
