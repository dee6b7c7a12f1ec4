// GetMessage, PeekMessage, PostMessage and the quit request. Posted messages come first, then mouse and
// keyboard input, then the quit request, then WM_PAINT for a window with an update region, then WM_TIMER of a
// timer that is due: paint and timers only when nothing else waits.
#include "platform/user/message_queue.h"

#include <deque>

#include "platform/host.h"
#include "platform/user/focus.h"
#include "platform/user/input.h"
#include "platform/user/keyboard.h"
#include "platform/user/message_clock.h"
#include "platform/user/painting.h"
#include "platform/user/timers.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

// Chooses the next message for the program and lets the host wait when there is none. Only posted
// messages are stored here, and the quit request is a flag; input, paint and timer messages are
// obtained when a fetch gets that far. GetMessage and PeekMessage both go through TakeMessage,
// which updates the key state and may activate a clicked window before the caller sees the
// message.
struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
};

MessageQueue& Queue()
{
    static MessageQueue queue;
    return queue;
}

bool InRange(UINT message, UINT first, UINT last)
{
    if (first == 0 && last == 0)
        return true;
    return message >= first && message <= last;
}

bool ForWindow(HWND target, HWND filter)
{
    // A filter window also lets through the messages of its descendants.
    return filter == 0 || IsAncestor(filter, target);
}

// Fetches the next message that passes the filter; with `remove` it leaves the queue.
bool TakeMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    MessageQueue& queue = Queue();
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!ForWindow(it->hwnd, filter) || !InRange(it->message, first, last))
            continue;
        *msg = *it;
        // A message that is only peeked at changes neither key state nor activation; both follow
        // when it is taken out.
        if (remove) {
            queue.posted.erase(it);
            NoteKeyStateOf(*msg);
            ActivateOnClick(*msg);
        }
        return true;
    }
    if (TakeInputMessage(msg, filter, first, last, remove)) {
        if (remove) {
            NoteKeyStateOf(*msg);
            ActivateOnClick(*msg);
        }
        return true;
    }
    // The quit request has to pass the message range but ignores the window filter, so a loop that
    // fetches for one window still ends.
    if (queue.quitPending && InRange(WM_QUIT, first, last)) {
        *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, MessageTime(), {0, 0}};
        if (remove)
            queue.quitPending = false;
        return true;
    }
    if (InRange(WM_PAINT, first, last)) {
        // Nothing is stored for a paint, so `remove` plays no part: the message is made anew on
        // each fetch for as long as WindowNeedingPaint names a window.
        HWND needing = WindowNeedingPaint(filter);
        if (needing != 0) {
            *msg = MSG{needing, WM_PAINT, 0, 0, MessageTime(), {0, 0}};
            return true;
        }
    }
    if (InRange(WM_TIMER, first, last))
        return TakeTimerMessage(msg, filter, remove);
    return false;
}

}  // namespace

void QueueMessage(const MSG& msg)
{
    Queue().posted.push_back(msg);
}

void RemoveMessagesFor(HWND hwnd)
{
    auto& posted = Queue().posted;
    for (auto it = posted.begin(); it != posted.end();) {
        // Both branches yield the next position, since erase invalidates the old iterator. Only
        // exact matches go; messages for child windows stay.
        it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
    }
}

void QueueMessageFirst(const MSG& msg)
{
    Queue().posted.push_front(msg);
}

}  // namespace platform

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    if (msg == nullptr)
        return FALSE;
    while (!platform::TakeMessage(msg, hwnd, first, last, true)) {
        // Reached only when no message passes the filter, so drawing done over a run of messages
        // is presented together before the wait.
        platform::PresentChangedFramebuffers();
        DWORD wait = platform::TimeToNextTimer();
        // The wait lasts no longer than the time to the next timer, and the loop looks again after
        // it, so waking up without a message does no harm.
        platform::CurrentHost().WaitForInput(wait == platform::kNoTimerDue ? platform::Host::kForever : wait);
    }
    // WM_QUIT is still copied to msg, with the exit code in wParam; the FALSE is what ends the
    // program's message loop.
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    if (msg == nullptr)
        return FALSE;
    if (platform::TakeMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0))
        return TRUE;
    platform::PresentChangedFramebuffers();
    return FALSE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handle of 0 is accepted and queues a message that belongs to no window.
    if (hwnd != 0 && platform::FindWindowRecord(hwnd) == nullptr)
        return FALSE;
    platform::QueueMessage(MSG{hwnd, message, wParam, lParam, platform::MessageTime(), {0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // Being a flag, the request lets posted messages and input go first, and a second call before
    // it is fetched merely replaces the exit code.
    platform::Queue().quitPending = true;
    platform::Queue().quitCode = exitCode;
}
