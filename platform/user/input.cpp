// Routing of host input to windows.
#include "platform/user/input.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/host.h"
#include "platform/user/focus.h"
#include "platform/user/keyboard.h"
#include "platform/user/message_clock.h"
#include "platform/user/message_queue.h"
#include "platform/user/rects.h"
#include "platform/user/window_list.h"
#include "platform/user/window_placement.h"

namespace platform {
namespace {

constexpr DWORD kDoubleClickMs = 500;
// The key message's context bit: Alt was held when the key went down or up.
constexpr LPARAM kAltHeldFlag = 0x20000000;

struct LastClick {
    HWND hwnd = 0;
    DWORD time = 0;
    int x = 0, y = 0;
    bool armed = false;
};

LastClick& Last()
{
    static LastClick last;
    return last;
}

bool Contains(const RECT& r, int x, int y)
{
    return PtInRect(&r, POINT{x, y}) != FALSE;
}

// The deepest shown, enabled window under (x, y), given in w's client
// coordinates; the point is turned into that window's client coordinates.
// Later children lie on top; disabled children let the point through.
Window* HitTest(Window* w, int& x, int& y)
{
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* child = FindWindowRecord(*it);
        if (child == nullptr || !(child->style & WS_VISIBLE) || (child->style & WS_DISABLED))
            continue;
        if (!Contains(child->rect, x, y))
            continue;
        int b = BorderWidth(*child);
        int cx = x - child->rect.left - b;
        int cy = y - child->rect.top - b;
        Window* hit = HitTest(child, cx, cy);
        x = cx;
        y = cy;
        return hit;
    }
    return w;
}

WPARAM MouseFlags()
{
    WPARAM flags = 0;
    if (IsKeyDownNow(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsKeyDownNow(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsKeyDownNow(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsKeyDownNow(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

// Turns a second press close in time and place into a double click, for
// classes that ask for them; `remember` records the press for the next one.
UINT WithDoubleClick(Window* target, UINT message, int x, int y, DWORD time, bool remember)
{
    if (message != WM_LBUTTONDOWN)
        return message;
    LastClick& last = Last();
    bool dbl = last.armed && last.hwnd == target->handle && time - last.time <= kDoubleClickMs &&
               std::abs(x - last.x) <= 2 && std::abs(y - last.y) <= 2 && (target->cls->wc.style & CS_DBLCLKS);
    if (remember)
        last = dbl ? LastClick{} : LastClick{target->handle, time, x, y, true};
    return dbl ? WM_LBUTTONDBLCLK : message;
}

void NoteButton(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        SetKeyDownNow(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
        SetKeyDownNow(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
        SetKeyDownNow(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
        SetKeyDownNow(VK_RBUTTON, false);
        break;
    default:
        break;
    }
}

// Mouse and keyboard input as it came from the host. Its window is chosen
// only when the program fetches it, from the capture, the windows and the
// focus as they are then: a key typed after Tab goes to the control that Tab
// gave the focus to, even when both were typed before either was fetched.
struct RawInput {
    enum Kind { Mouse, Wheel, Key } kind;
    HWND topLevel;  // mouse input: the window it came in, x and y its client point
    UINT message;
    WPARAM wParam;
    int x, y;
    DWORD time;
    LPARAM lParam = 0;  // key input: repeat count and transition flags
};

std::deque<RawInput>& Inputs()
{
    static std::deque<RawInput> inputs;
    return inputs;
}

bool RouteMouse(const RawInput& in, MSG* msg, bool remove)
{
    Window* top = FindWindowRecord(in.topLevel);
    if (top == nullptr || top->child)
        return false;
    int x = in.x, y = in.y;
    Window* target = nullptr;
    Window* capture = FindWindowRecord(GetCapture());
    if (in.kind == RawInput::Mouse && capture != nullptr && TopLevelOf(capture) == top) {
        POINT origin = ClientOriginInFramebuffer(*capture);
        target = capture;
        x -= origin.x;
        y -= origin.y;
    } else {
        if (!IsShown(*top) || (top->style & WS_DISABLED))
            return false;
        if (!Contains(ClientRectOf(*top), x, y))
            return false;
        target = HitTest(top, x, y);
    }
    UINT message =
        in.kind == RawInput::Mouse ? WithDoubleClick(target, in.message, x, y, in.time, remove) : in.message;
    LPARAM where = MAKELPARAM(static_cast<int16_t>(x), static_cast<int16_t>(y));
    *msg = MSG{target->handle, message, in.wParam, where, in.time, {x, y}};
    return true;
}

// Alt itself and any key pressed while Alt is held are system keys: a
// control that answers a key (Space on a button) leaves them alone.
bool IsSystemKey(const RawInput& in)
{
    return in.wParam == VK_MENU || (in.lParam & kAltHeldFlag) != 0;
}

bool RouteKey(const RawInput& in, MSG* msg)
{
    HWND target = GetFocus();
    UINT message = in.message;
    if (message != WM_CHAR && (target == 0 || IsSystemKey(in))) {
        // With no focus window the active window gets the keys as system keys.
        if (target == 0)
            target = GetActiveWindow();
        message = message == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    if (target == 0)
        return false;
    *msg = MSG{target, message, in.wParam, in.lParam, in.time, {0, 0}};
    return true;
}

bool Route(const RawInput& in, MSG* msg, bool remove)
{
    return in.kind == RawInput::Key ? RouteKey(in, msg) : RouteMouse(in, msg, remove);
}

// The newest shown top-level window that `owner` owns, or null.
Window* ShownPopupOf(HWND owner)
{
    const auto& tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* popup = FindWindowRecord(*it);
        if (popup != nullptr && popup->parent == owner && IsShown(*popup))
            return popup;
    }
    return nullptr;
}

}  // namespace

}  // namespace platform

UINT GetDoubleClickTime(void)
{
    return platform::kDoubleClickMs;
}

namespace platform {

void MouseInput(HWND topLevel, UINT message, int x, int y)
{
    NoteButton(message);
    Inputs().push_back(RawInput{RawInput::Mouse, topLevel, message, MouseFlags(), x, y, MessageTime()});
}

void WheelInput(HWND topLevel, int x, int y, int delta)
{
    if (delta == 0)
        return;
    WPARAM notches = static_cast<WPARAM>(static_cast<int16_t>(std::clamp(delta, -32768, 32767)));
    Inputs().push_back(RawInput{RawInput::Wheel, topLevel, WM_MOUSEWHEEL, notches, x, y, MessageTime()});
}

void KeyInput(UINT message, WORD virtualKey)
{
    bool down = message == WM_KEYDOWN;
    bool wasDown = IsKeyDownNow(virtualKey);
    SetKeyDownNow(virtualKey, down);
    DWORD flags = 1;  // repeat count
    if (wasDown)
        flags |= 0x40000000u;
    if (!down)
        flags |= 0x80000000u;
    if (IsKeyDownNow(VK_MENU))
        flags |= kAltHeldFlag;
    Inputs().push_back(
        RawInput{RawInput::Key, 0, message, virtualKey, 0, 0, MessageTime(), static_cast<LPARAM>(flags)});
}

void CharInput(BYTE character)
{
    Inputs().push_back(RawInput{RawInput::Key, 0, WM_CHAR, character, 0, 0, MessageTime(), 1});
}

bool TakeInputMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    auto& inputs = Inputs();
    for (auto it = inputs.begin(); it != inputs.end();) {
        MSG routed;
        if (!Route(*it, &routed, remove)) {
            // Nobody is there to take it any more.
            it = inputs.erase(it);
            continue;
        }
        bool wanted = (filter == 0 || IsAncestor(filter, routed.hwnd)) &&
                      ((first == 0 && last == 0) || (routed.message >= first && routed.message <= last));
        if (!wanted) {
            ++it;
            continue;
        }
        *msg = routed;
        if (remove)
            inputs.erase(it);
        return true;
    }
    return false;
}

void CloseInput(HWND topLevel)
{
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || (w->style & WS_DISABLED))
        return;
    QueueMessage(MSG{topLevel, WM_SYSCOMMAND, SC_CLOSE, 0, MessageTime(), {0, 0}});
}

void ActivateInput(HWND topLevel)
{
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || !IsShown(*w))
        return;
    // A window disabled by a modal dialog or box it owns hands the activation
    // to that window, which comes forward.
    while (w != nullptr && (w->style & WS_DISABLED))
        w = ShownPopupOf(w->handle);
    if (w == nullptr)
        return;
    if (w->handle != topLevel)
        CurrentHost().WindowRaised(w->handle);
    ActivateWindow(w->handle);
}

void DeactivateInput(HWND topLevel)
{
    if (topLevel != 0 && topLevel == GetActiveWindow())
        ActivateWindow(0);
}

void ResizeInput(HWND topLevel, int width, int height)
{
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || width < 0 || height < 0)
        return;
    PlaceWindow(w, RECT{w->rect.left, w->rect.top, w->rect.left + width, w->rect.top + height});
}

void MoveInput(HWND topLevel, int x, int y)
{
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child)
        return;
    PlaceWindow(w, RECT{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)});
}

}  // namespace platform
