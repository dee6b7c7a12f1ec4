// HoldBackBurstInput: Xlib's converter of the input events from the wire,
// replaced by one that converts them and queues them or holds them. The
// converter runs inside Xlib with the display locked: it calls no Xlib
// function. SDL is woken by an event of its own when the held input starts,
// so that a wait of SDL's that took only held input ends.
#include "platform/hosts/sdl/x11_input_backlog.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <malloc.h>

#include <algorithm>
#include <deque>

// Xlib's hook for extension writers, declared in its header for them, whose
// macros min and max would hide the standard library's.
extern "C" Bool (*XESetWireToEvent(Display*, int, Bool (*)(Display*, XEvent*, xEvent*)))(Display*, XEvent*,
                                                                                         xEvent*);

namespace platform {
namespace {

// Events in Xlib's queue past which input is held.
constexpr int kQueued = 64;
// A backlog that grew past this gives its memory back once it is empty.
constexpr size_t kLarge = 256;
const int kInputTypes[] = {KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify};

using Converter = Bool (*)(Display*, XEvent*, xEvent*);

struct Backlog {
    Display* display = nullptr;
    Converter xlib[LASTEvent] = {};
    std::deque<XEvent> held;
    size_t largest = 0;
    Uint32 wakeType = 0;
    bool woken = false;
};

Backlog& TheBacklog()
{
    static Backlog backlog;
    return backlog;
}

Bool QueueOrHold(Display* display, XEvent* event, xEvent* wire)
{
    Backlog& backlog = TheBacklog();
    if (!backlog.xlib[wire->u.u.type & 0x7F](display, event, wire))
        return False;
    if (backlog.held.empty() && QLength(display) < kQueued)
        return True;
    backlog.held.push_back(*event);
    backlog.largest = std::max(backlog.largest, backlog.held.size());
    if (!backlog.woken) {
        SDL_Event wake{};
        wake.type = backlog.wakeType;
        backlog.woken = SDL_PushEvent(&wake) == 1;
    }
    return False;
}

}  // namespace

void HoldBackBurstInput(SDL_Window* window)
{
    Backlog& backlog = TheBacklog();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (backlog.display != nullptr || window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    backlog.wakeType = SDL_RegisterEvents(1);
    if (backlog.wakeType == static_cast<Uint32>(-1))
        return;
    backlog.display = info.info.x11.display;
    for (int type : kInputTypes)
        backlog.xlib[type] = XESetWireToEvent(backlog.display, type, QueueOrHold);
}

bool HandBackHeldInput()
{
    Backlog& backlog = TheBacklog();
    if (backlog.held.empty()) {
        backlog.woken = false;
        return false;
    }
    // Into an empty queue only, last first, so that the events keep their
    // order.
    if (XEventsQueued(backlog.display, QueuedAlready) == 0) {
        const size_t count = std::min(backlog.held.size(), static_cast<size_t>(kQueued));
        for (size_t i = count; i-- > 0;)
            XPutBackEvent(backlog.display, &backlog.held[i]);
        backlog.held.erase(backlog.held.begin(), backlog.held.begin() + static_cast<std::ptrdiff_t>(count));
        if (backlog.held.empty() && backlog.largest > kLarge) {
            std::deque<XEvent>().swap(backlog.held);
            backlog.largest = 0;
            malloc_trim(0);
        }
    }
    return true;
}

}  // namespace platform
