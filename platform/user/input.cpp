// Routing of host input to windows.
#include "platform/user/input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/user/focus.h"
#include "platform/user/keyboard.h"
#include "platform/user/message_queue.h"
#include "platform/user/rects.h"
#include "platform/user/window_list.h"
#include "platform/user/window_placement.h"

namespace platform {
namespace {

constexpr DWORD kDoubleClickMs = 500;

struct LastClick {
    HWND hwnd = 0;
    DWORD time = 0;
    int x = 0, y = 0;
    bool armed = false;
};

LastClick& Last() {
    static LastClick last;
    return last;
}

bool Contains(const RECT& r, int x, int y) { return PtInRect(&r, POINT{x, y}) != FALSE; }

// The deepest shown, enabled window under (x, y), given in w's client
// coordinates; the point is turned into that window's client coordinates.
// Later children lie on top; disabled children let the point through.
Window* HitTest(Window* w, int& x, int& y) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* child = FindWindowRecord(*it);
        if (child == nullptr || !(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
        if (!Contains(child->rect, x, y)) continue;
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

WPARAM MouseFlags() {
    WPARAM flags = 0;
    if (IsKeyDownNow(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsKeyDownNow(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsKeyDownNow(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsKeyDownNow(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// Turns a second press close in time and place into a double click, for
// classes that ask for them.
UINT WithDoubleClick(Window* target, UINT message, int x, int y) {
    if (message != WM_LBUTTONDOWN) return message;
    LastClick& last = Last();
    DWORD now = MessageTime();
    bool dbl = last.armed && last.hwnd == target->handle && now - last.time <= kDoubleClickMs &&
               std::abs(x - last.x) <= 2 && std::abs(y - last.y) <= 2 &&
               (target->cls->wc.style & CS_DBLCLKS);
    last = dbl ? LastClick{} : LastClick{target->handle, now, x, y, true};
    return dbl ? WM_LBUTTONDBLCLK : message;
}

void NoteButton(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN: SetKeyDownNow(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKeyDownNow(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKeyDownNow(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKeyDownNow(VK_RBUTTON, false); break;
    default: break;
    }
}

}  // namespace

void MouseInput(HWND topLevel, UINT message, int x, int y) {
    Window* top = FindWindowRecord(topLevel);
    if (top == nullptr || top->child) return;
    NoteButton(message);
    Window* target = nullptr;
    Window* capture = FindWindowRecord(GetCapture());
    if (capture != nullptr && TopLevelOf(capture) == top) {
        POINT origin = ClientOriginInFramebuffer(*capture);
        target = capture;
        x -= origin.x;
        y -= origin.y;
    } else {
        if (!IsShown(*top) || (top->style & WS_DISABLED)) return;
        if (!Contains(ClientRectOf(*top), x, y)) return;
        target = HitTest(top, x, y);
    }
    message = WithDoubleClick(target, message, x, y);
    LPARAM where = MAKELPARAM(static_cast<int16_t>(x), static_cast<int16_t>(y));
    QueueMessage(MSG{target->handle, message, MouseFlags(), where, MessageTime(), {x, y}});
}

void WheelInput(HWND topLevel, int x, int y, int delta) {
    Window* top = FindWindowRecord(topLevel);
    if (top == nullptr || top->child || !IsShown(*top) || (top->style & WS_DISABLED)) return;
    if (!Contains(ClientRectOf(*top), x, y) || delta == 0) return;
    Window* target = HitTest(top, x, y);
    WPARAM notches = static_cast<WPARAM>(static_cast<int16_t>(std::clamp(delta, -32768, 32767)));
    LPARAM where = MAKELPARAM(static_cast<int16_t>(x), static_cast<int16_t>(y));
    QueueMessage(MSG{target->handle, WM_MOUSEWHEEL, notches, where, MessageTime(), {x, y}});
}

void KeyInput(UINT message, WORD virtualKey) {
    bool down = message == WM_KEYDOWN;
    bool wasDown = IsKeyDownNow(virtualKey);
    SetKeyDownNow(virtualKey, down);
    HWND target = GetFocus();
    if (target == 0) {
        // With no focus window the active window gets the keys as system keys.
        target = GetActiveWindow();
        message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    if (target == 0) return;
    DWORD flags = 1;  // repeat count
    if (wasDown) flags |= 0x40000000u;
    if (!down) flags |= 0x80000000u;
    QueueMessage(MSG{target, message, virtualKey, static_cast<LPARAM>(flags), MessageTime(), {0, 0}});
}

void CharInput(BYTE character) {
    HWND target = GetFocus();
    if (target != 0) QueueMessage(MSG{target, WM_CHAR, character, 1, MessageTime(), {0, 0}});
}

void CloseInput(HWND topLevel) {
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || (w->style & WS_DISABLED)) return;
    QueueMessage(MSG{topLevel, WM_SYSCOMMAND, SC_CLOSE, 0, MessageTime(), {0, 0}});
}

void ActivateInput(HWND topLevel) {
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || (w->style & WS_DISABLED) || !IsShown(*w)) return;
    ActivateWindow(topLevel);
}

void DeactivateInput(HWND topLevel) {
    if (topLevel != 0 && topLevel == GetActiveWindow()) ActivateWindow(0);
}

void ResizeInput(HWND topLevel, int width, int height) {
    Window* w = FindWindowRecord(topLevel);
    if (w == nullptr || w->child || width < 0 || height < 0) return;
    PlaceWindow(w, RECT{w->rect.left, w->rect.top, w->rect.left + width, w->rect.top + height});
}

}  // namespace platform
