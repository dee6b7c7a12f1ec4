// The SCROLLBAR control (vertical) and the scroll bar calls that address it.
// The bar tells its parent what the user asks for through WM_VSCROLL and
// never moves its own thumb: the parent sets the position.
#include <algorithm>
#include <cstdlib>

#include "platform/controls/controls_internal.h"
#include "platform/controls/vertical_scroll_bar.h"

namespace platform {

namespace {

struct ScrollBarState {
    VerticalScrollBar bar;
    bool focused = false;
};

ControlStates<ScrollBarState>& ScrollBars()
{
    static ControlStates<ScrollBarState> bars;
    return bars;
}

ScrollBarState* FindScrollBar(HWND hwnd)
{
    return ScrollBars().Find(hwnd);
}

void Redraw(HWND hwnd, const ScrollBarState& state)
{
    // This draws straight to the window's DC without waiting for WM_PAINT, so a hidden bar is
    // skipped.
    if (!IsWindowVisible(hwnd)) {
        return;
    }
    HDC hdc = GetDC(hwnd);
    state.bar.Paint(hdc, state.focused);
    ReleaseDC(hwnd, hdc);
}

void SendScroll(HWND hwnd, int code, int pos)
{
    HWND parent = GetParent(hwnd);
    if (parent != 0) {
        // The position shares lParam with the bar's handle, so only its low 16 bits travel: 70000
        // arrives as 4464. GetScrollInfo gives the full value.
        SendMessage(parent, WM_VSCROLL, static_cast<WPARAM>(code), MAKELPARAM(static_cast<WORD>(pos), hwnd));
    }
}

// The parent may destroy the bar while it handles a code; what follows is
// then dropped.
void Deliver(HWND hwnd, const ScrollEvents& events)
{
    for (int i = 0; i < events.count && IsWindow(hwnd); ++i) {
        SendScroll(hwnd, events.items[i].code, events.items[i].pos);
    }
}

// Left and right act as up and down. The result -1 marks a key that does not scroll, which the key
// handlers pass to DefWindowProc.
int KeyCode(WPARAM key)
{
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

// The wheel asks the parent for three lines a notch, up when turned away from
// the user, then ends the scroll as a key release does. The delta comes as a
// signed count in wParam, 120 a notch.
LRESULT Wheel(HWND hwnd, const ScrollBarState& state, WPARAM wParam)
{
    // The cast keeps the low 16 bits and restores the sign: 65416 becomes -120.
    int delta = static_cast<int16_t>(wParam);
    if (delta == 0) {
        return 0;
    }
    // A turn smaller than a notch still counts as one. A delta of 240 gives 2 notches, hence 6
    // line codes.
    int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    int code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < 3 * notches && IsWindow(hwnd); ++i) {
        // The position is read again for each code, since the parent may have set a new one while
        // handling the last. The window is tested first because the state belongs to it.
        SendScroll(hwnd, code, state.bar.Pos());
    }
    if (IsWindow(hwnd)) {
        SendScroll(hwnd, SB_ENDSCROLL, state.bar.Pos());
    }
    return 0;
}

// The scroll bar calls reach SCROLLBAR controls (SB_CTL); windows have no
// scroll bars of their own here, so other bars report 0 and change nothing.
ScrollBarState* CalledBar(HWND hwnd, int bar)
{
    return bar == SB_CTL ? FindScrollBar(hwnd) : nullptr;
}

void UpdateFrame(HWND hwnd, ScrollBarState& state)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Hit testing and painting both work from this frame, so it has to follow each change of the
    // client size.
    state.bar.SetFrame(client);
}

LRESULT Create(HWND hwnd, ScrollBarState& state, const CREATESTRUCT*)
{
    UpdateFrame(hwnd, state);
    return 0;
}

LRESULT Resize(HWND hwnd, ScrollBarState& state)
{
    UpdateFrame(hwnd, state);
    return 0;
}

LRESULT Paint(HWND hwnd, const ScrollBarState& state)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    state.bar.Paint(hdc, state.focused);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ShowFocus(HWND hwnd, ScrollBarState& state, bool focused)
{
    state.focused = focused;
    // The focus flag is stored first, as the drawing reads it to decide on the focus mark.
    Redraw(hwnd, state);
    return 0;
}

LRESULT Enable(HWND hwnd, const ScrollBarState& state)
{
    Redraw(hwnd, state);
    return 0;
}

// A bar in the tab order takes the focus first, which sends messages out:
// the bar may be gone after it.
LRESULT MouseDown(HWND hwnd, ScrollBarState* state, LPARAM lParam)
{
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) {
        SetFocus(hwnd);
        // The pointer held before SetFocus may no longer be valid, so the state is looked up again
        // by window.
        state = FindScrollBar(hwnd);
        if (state == nullptr) {
            return 0;
        }
    }
    ScrollEvents events = state->bar.Press(hwnd, MousePoint(lParam));
    // A press that hits no part starts no tracking and must not take the capture. Otherwise the
    // capture brings the moves and the release here even when the mouse leaves the bar.
    if (state->bar.Tracking()) {
        SetCapture(hwnd);
    }
    // The pressed look is drawn before the codes go out, because the parent may destroy the bar
    // while handling them. Deliver uses only the window handle and its own copy of the events.
    Redraw(hwnd, *state);
    Deliver(hwnd, events);
    return 0;
}

LRESULT Timer(HWND hwnd, ScrollBarState& state, WPARAM id, LPARAM lParam)
{
    if (id != VerticalScrollBar::kRepeatTimer) {
        return DefWindowProc(hwnd, WM_TIMER, id, lParam);
    }
    // The tick rearms the timer itself and gives no code while the mouse is off the pressed part.
    ScrollEvents events = state.bar.Tick(hwnd);
    Redraw(hwnd, state);
    Deliver(hwnd, events);
    return 0;
}

LRESULT MouseMove(HWND hwnd, ScrollBarState& state, LPARAM lParam)
{
    // Moves without a held part come here too, and mean nothing to the bar.
    if (!state.bar.Tracking()) {
        return 0;
    }
    ScrollEvents events = state.bar.Move(MousePoint(lParam));
    Redraw(hwnd, state);
    Deliver(hwnd, events);
    return 0;
}

LRESULT MouseUp(HWND hwnd, ScrollBarState& state)
{
    if (!state.bar.Tracking()) {
        return 0;
    }
    // Release ends the tracking before the capture is given up and before the parent hears of it,
    // so a position set in answer to these codes also resets the track position.
    ScrollEvents events = state.bar.Release(hwnd);
    // The capture may already have passed to another window, which must keep it.
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    Redraw(hwnd, state);
    Deliver(hwnd, events);
    return 0;
}

LRESULT KeyDown(HWND hwnd, const ScrollBarState& state, WPARAM key, LPARAM lParam)
{
    int code = KeyCode(key);
    if (code < 0) {
        return DefWindowProc(hwnd, WM_KEYDOWN, key, lParam);
    }
    // Only the request is sent; the thumb stays until the parent calls SetScrollPos. A held key
    // repeats WM_KEYDOWN and so repeats the code.
    SendScroll(hwnd, code, state.bar.Pos());
    return 0;
}

// The release of a scrolling key ends the scroll.
LRESULT KeyUp(HWND hwnd, const ScrollBarState& state, WPARAM key, LPARAM lParam)
{
    if (KeyCode(key) < 0) {
        return DefWindowProc(hwnd, WM_KEYUP, key, lParam);
    }
    SendScroll(hwnd, SB_ENDSCROLL, state.bar.Pos());
    return 0;
}

LRESULT HandleMessage(HWND hwnd, ScrollBarState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        return Resize(hwnd, state);
    case WM_ERASEBKGND:
        // Claims the background as erased: Paint fills the whole frame, and erasing first would
        // flicker.
        return 1;
    case WM_PAINT:
        return Paint(hwnd, state);
    case WM_SETFOCUS:
        return ShowFocus(hwnd, state, true);
    case WM_KILLFOCUS:
        return ShowFocus(hwnd, state, false);
    case WM_ENABLE:
        return Enable(hwnd, state);
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between its controls, so they reach
        // KeyDown.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second of two quick clicks arrives as a double click; taken as a press, it scrolls like
    // the first.
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, &state, lParam);
    case WM_TIMER:
        return Timer(hwnd, state, wParam, lParam);
    case WM_MOUSEMOVE:
        return MouseMove(hwnd, state, lParam);
    case WM_LBUTTONUP:
        return MouseUp(hwnd, state);
    case WM_KEYDOWN:
        return KeyDown(hwnd, state, wParam, lParam);
    case WM_KEYUP:
        return KeyUp(hwnd, state, wParam, lParam);
    case WM_MOUSEWHEEL:
        return Wheel(hwnd, state, wParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Create is handed over on its own, which is why HandleMessage has no case for it.
    return RunControl(ScrollBars(), Create, HandleMessage, hwnd, message, wParam, lParam);
}

}  // namespace platform

// The position is clamped to the range, so the range should be set first. The result 0 can mean
// either a previous position of 0 or that no bar was found.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    if (state == nullptr) {
        return 0;
    }
    int previous = state->bar.SetPos(pos);
    if (redraw) {
        platform::Redraw(hwnd, *state);
    }
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    return state == nullptr ? 0 : state->bar.Pos();
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    if (state == nullptr) {
        return;
    }
    // A narrower range also moves the stored position inside it, without telling the parent.
    state->bar.SetRange(minPos, maxPos);
    if (redraw) {
        platform::Redraw(hwnd, *state);
    }
}

void GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    // Either pointer may be null when the caller wants one end only; without a bar the ends read
    // 0.
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    if (minPos != nullptr) {
        *minPos = state == nullptr ? 0 : state->bar.Min();
    }
    if (maxPos != nullptr) {
        *maxPos = state == nullptr ? 0 : state->bar.Max();
    }
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    // The caller must fill in cbSize beforehand; a different size is refused and nothing is
    // written.
    if (state == nullptr || info == nullptr || info->cbSize != sizeof(SCROLLINFO)) {
        return FALSE;
    }
    // Only fields named in the mask are written; the rest keep the caller's values.
    if (info->fMask & SIF_RANGE) {
        info->nMin = state->bar.Min();
        info->nMax = state->bar.Max();
    }
    if (info->fMask & SIF_POS) {
        info->nPos = state->bar.Pos();
    }
    if (info->fMask & SIF_TRACKPOS) {
        // During a drag this is the dragged position in full, while nPos still holds the one the
        // parent last set.
        info->nTrackPos = state->bar.TrackPos();
    }
    return TRUE;
}
