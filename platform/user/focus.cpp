// SetFocus, GetFocus, activation, EnableWindow and the mouse capture.
#include "platform/user/focus.h"

#include "platform/user/window_list.h"

namespace platform {
namespace {

// Keeps one shared record of the active, focus and capture windows and sends the messages that go
// with changes of activation and focus. SetFocus and ActivateWindow call each other: focusing a
// control first activates its top-level window, and the default answer to WM_ACTIVATE is SetFocus.
// Each stores its new state before sending its own messages, so that a nested call finds it in
// place and stops. ForgetWindow relies on the window's record and parent links, so it has to run
// while they still exist.
struct FocusState {
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;
};

FocusState& State()
{
    static FocusState state;
    return state;
}

bool CanBeActive(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w != nullptr && !w->child && !w->destroying && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED);
}

// The window that takes over the activation from one going away: its owner
// when it can, else the most recently created window that can.
HWND SuccessorOf(HWND leaving)
{
    Window* w = FindWindowRecord(leaving);
    if (w != nullptr && CanBeActive(w->parent))
        return w->parent;
    const auto& tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (*it != leaving && CanBeActive(*it))
            return *it;
    }
    return 0;
}

}  // namespace

void ActivateWindow(HWND topLevel, WORD how)
{
    FocusState& state = State();
    if (topLevel == state.active)
        return;
    HWND previous = state.active;
    // Set before either message goes out, so that a SetFocus called from a handler finds this
    // window active already and does not activate it again.
    state.active = topLevel;
    if (FindWindowRecord(previous) != nullptr) {
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(topLevel, 0));
    }
    if (topLevel == 0) {
        SetFocus(0);
        return;
    }
    SendMessage(topLevel, WM_ACTIVATE, how, MAKELPARAM(previous, 0));
}

void ForgetWindow(HWND hwnd)
{
    FocusState& state = State();
    if (state.capture != 0 && IsAncestor(hwnd, state.capture))
        state.capture = 0;
    // Activation moves before the focus is looked at: the successor's WM_ACTIVATE normally draws
    // the focus to itself, and the test below then finds nothing left to do.
    if (state.active == hwnd)
        ActivateWindow(SuccessorOf(hwnd));
    if (state.focus != 0 && IsAncestor(hwnd, state.focus)) {
        // A control that goes away hands the focus to its parent.
        Window* w = FindWindowRecord(hwnd);
        Window* parent = (w != nullptr && w->child) ? FindWindowRecord(w->parent) : nullptr;
        SetFocus(parent != nullptr && !parent->destroying ? parent->handle : 0);
    }
}

void ActivateOnClick(const MSG& msg)
{
    if (msg.message != WM_LBUTTONDOWN && msg.message != WM_RBUTTONDOWN && msg.message != WM_LBUTTONDBLCLK) {
        return;
    }
    Window* top = TopLevelOf(FindWindowRecord(msg.hwnd));
    if (top != nullptr && top->handle != State().active && CanBeActive(top->handle)) {
        ActivateWindow(top->handle, WA_CLICKACTIVE);
    }
}

}  // namespace platform

using platform::FindWindowRecord;
using platform::Window;

HWND SetFocus(HWND hwnd)
{
    platform::FocusState& state = platform::State();
    Window* w = FindWindowRecord(hwnd);
    if (hwnd != 0 && (w == nullptr || w->destroying))
        return 0;
    HWND previous = state.focus;
    if (hwnd == previous)
        return previous;
    if (w != nullptr) {
        Window* top = platform::TopLevelOf(w);
        if (top != nullptr && top->handle != state.active)
            platform::ActivateWindow(top->handle);
    }
    // Read again, because the activation above may have moved the focus. Say A has it and hwnd is
    // a control in the inactive window B: B's default WM_ACTIVATE handling focuses B, so B is the
    // one losing it here, while the caller still gets A back.
    HWND losing = state.focus;
    if (losing == hwnd)
        return previous;
    state.focus = hwnd;
    if (FindWindowRecord(losing) != nullptr)
        SendMessage(losing, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; hwnd must then not be told that
    // it has it.
    if (hwnd != 0 && state.focus == hwnd)
        SendMessage(hwnd, WM_SETFOCUS, losing, 0);
    return previous;
}

HWND GetFocus(void)
{
    return platform::State().focus;
}

HWND GetActiveWindow(void)
{
    return platform::State().active;
}

HWND SetCapture(HWND hwnd)
{
    HWND previous = platform::State().capture;
    // A handle without a record clears the capture instead of being stored.
    platform::State().capture = FindWindowRecord(hwnd) != nullptr ? hwnd : 0;
    return previous;
}

void ReleaseCapture(void)
{
    platform::State().capture = 0;
}

HWND GetCapture(void)
{
    return platform::State().capture;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    // Taken before the change, since the return value reports the earlier state; WM_ENABLE goes
    // out only when that state really changes.
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        w->style |= WS_DISABLED;
        // A window that is disabled while it has the focus leaves nobody with it.
        platform::FocusState& state = platform::State();
        if (state.focus != 0 && platform::IsAncestor(hwnd, state.focus))
            SetFocus(0);
        if (state.capture != 0 && platform::IsAncestor(hwnd, state.capture))
            state.capture = 0;
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    // Only the window's own flag counts: a child of a disabled parent can still report itself
    // enabled.
    return w != nullptr && !(w->style & WS_DISABLED);
}
