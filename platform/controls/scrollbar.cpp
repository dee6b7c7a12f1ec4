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
void Wheel(HWND hwnd, const ScrollBarState& state, WPARAM wParam)
{
    int delta = static_cast<int16_t>(wParam);
    if (delta == 0) {
        return;
    }
    int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    int code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < 3 * notches && IsWindow(hwnd); ++i) {
        SendScroll(hwnd, code, state.bar.Pos());
    }
    if (IsWindow(hwnd)) {
        SendScroll(hwnd, SB_ENDSCROLL, state.bar.Pos());
    }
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
    state.bar.SetFrame(client);
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        UpdateFrame(hwnd, ScrollBars().Add(hwnd));
        return 0;
    }
    std::shared_ptr<ScrollBarState> held = ScrollBars().Hold(hwnd);
    ScrollBarState* state = held.get();
    if (state == nullptr) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
        ScrollBars().Remove(hwnd);
        break;
    case WM_SIZE:
        UpdateFrame(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        state->bar.Paint(hdc, state->focused);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        Redraw(hwnd, *state);
        return 0;
    case WM_ENABLE:
        Redraw(hwnd, *state);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) {
            SetFocus(hwnd);
            state = FindScrollBar(hwnd);
            if (state == nullptr) {
                return 0;
            }
        }
        ScrollEvents events = state->bar.Press(hwnd, MousePoint(lParam));
        if (state->bar.Tracking()) {
            SetCapture(hwnd);
        }
        Redraw(hwnd, *state);
        Deliver(hwnd, events);
        return 0;
    }
    case WM_TIMER: {
        if (wParam != VerticalScrollBar::kRepeatTimer) {
            break;
        }
        ScrollEvents events = state->bar.Tick(hwnd);
        Redraw(hwnd, *state);
        Deliver(hwnd, events);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (!state->bar.Tracking()) {
            return 0;
        }
        ScrollEvents events = state->bar.Move(MousePoint(lParam));
        Redraw(hwnd, *state);
        Deliver(hwnd, events);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!state->bar.Tracking()) {
            return 0;
        }
        ScrollEvents events = state->bar.Release(hwnd);
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        Redraw(hwnd, *state);
        Deliver(hwnd, events);
        return 0;
    }
    case WM_KEYDOWN: {
        int code = KeyCode(wParam);
        if (code < 0) {
            break;
        }
        SendScroll(hwnd, code, state->bar.Pos());
        return 0;
    }
    case WM_MOUSEWHEEL:
        Wheel(hwnd, *state, wParam);
        return 0;
    case WM_KEYUP:
        if (KeyCode(wParam) < 0) {
            break;
        }
        SendScroll(hwnd, SB_ENDSCROLL, state->bar.Pos());
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace platform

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
    state->bar.SetRange(minPos, maxPos);
    if (redraw) {
        platform::Redraw(hwnd, *state);
    }
}

void GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    platform::ScrollBarState* state = platform::CalledBar(hwnd, bar);
    if (minPos != nullptr) {
        *minPos = state == nullptr ? 0 : state->bar.Min();
    }
    if (maxPos != nullptr) {
        *maxPos = state == nullptr ? 0 : state->bar.Max();
    }
}
