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

}  // namespace platform
