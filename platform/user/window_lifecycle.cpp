// CreateWindow, DestroyWindow and IsWindow.
#include <algorithm>

#include "platform/host.h"
#include "platform/user/focus.h"
#include "platform/user/message_queue.h"
#include "platform/user/painting.h"
#include "platform/user/timers.h"
#include "platform/user/window_class.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

int OrDefault(int value, int fallback)
{
    return value == CW_USEDEFAULT ? fallback : value;
}

// Defaults are filled in value by value, and negative sizes become 0. On a 640 by 480 screen a
// wholly unplaced top-level window starts at (80, 60) and measures 480 by 360, giving the
// rectangle 80, 60, 560, 420.
RECT InitialRect(bool child, int x, int y, int width, int height)
{
    if (child) {
        x = OrDefault(x, 0);
        y = OrDefault(y, 0);
        width = std::max(0, OrDefault(width, 0));
        height = std::max(0, OrDefault(height, 0));
    } else {
        // An unplaced top-level window takes three quarters of the screen.
        POINT screen = CurrentHost().ScreenSize();
        x = OrDefault(x, screen.x / 8);
        y = OrDefault(y, screen.y / 8);
        width = std::max(0, OrDefault(width, screen.x * 3 / 4));
        height = std::max(0, OrDefault(height, screen.y * 3 / 4));
    }
    return RECT{x, y, x + width, y + height};
}

// Only children are listed in a parent's record. An owned top-level window is not, so there is
// nothing to take out for it.
void Unlink(Window* w)
{
    if (!w->child)
        return;
    Window* parent = FindWindowRecord(w->parent);
    if (parent == nullptr)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w->handle), siblings.end());
}

}  // namespace
}  // namespace platform

using platform::FindWindowRecord;
using platform::Window;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    const platform::WindowClass* cls = platform::FindWindowClass(className);
    if (cls == nullptr)
        return 0;
    bool child = (style & WS_CHILD) != 0;
    Window* parentRecord = FindWindowRecord(parent);
    // A parent already being destroyed is refused too: DestroyWindow copies its list of children
    // once, and a child added after that would be left behind.
    if (child && (parentRecord == nullptr || parentRecord->destroying))
        return 0;

    Window* w = platform::NewWindowRecord();
    if (w == nullptr)
        return 0;
    HWND hwnd = w->handle;
    w->cls = cls;
    // ShowWindow does its work only for a window without this bit. Were it set here, the call at
    // the end would skip WM_SHOWWINDOW and the first painting.
    w->style = style & ~WS_VISIBLE;  // shown once it has been created
    w->child = child;
    w->parent = parentRecord != nullptr ? parent : 0;
    w->id = child ? menuOrId : 0;
    w->instance = instance;
    w->text = windowName != nullptr ? windowName : "";
    w->rect = platform::InitialRect(child, x, y, width, height);
    if (child) {
        parentRecord->children.push_back(hwnd);
    } else {
        RECT client = platform::ClientRectOf(*w);
        // Must exist before WM_CREATE is sent: a handler may move its window, and PlaceWindow
        // resizes this framebuffer without checking for null.
        w->framebuffer = std::make_unique<platform::Surface>();
        w->framebuffer->Resize(client.right, client.bottom, RGB(255, 255, 255));
        platform::AddTopLevelWindow(hwnd);
        platform::Host& host = platform::CurrentHost();
        host.WindowCreated(hwnd, w->rect);
        host.WindowRetitled(hwnd, w->text.c_str());
        host.WindowPlaced(hwnd, w->rect, false);
    }

    // The fields are filled by position, with height before width and top before left. The style
    // is the one the caller passed, WS_VISIBLE included, unlike the one in the record.
    CREATESTRUCT cs{param,
                    instance,
                    menuOrId,
                    parent,
                    w->rect.bottom - w->rect.top,
                    w->rect.right - w->rect.left,
                    w->rect.top,
                    w->rect.left,
                    static_cast<LONG>(style),
                    windowName,
                    className};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // The WM_CREATE handler may have destroyed the window, so the record is looked up again
    // instead of trusting the old pointer. The size for WM_SIZE is also read only now, in case the
    // handler changed it.
    w = FindWindowRecord(hwnd);
    if (w == nullptr || w->destroying)
        return 0;
    RECT client = platform::ClientRectOf(*w);
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    if ((style & WS_VISIBLE) && IsWindow(hwnd)) {
        ShowWindow(hwnd, (!child && (style & WS_MAXIMIZE)) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    // The handlers of WM_SIZE and of showing can destroy the window as well, and the caller must
    // not get a dead handle.
    return IsWindow(hwnd) ? hwnd : 0;
}

// The window's WM_DESTROY runs first, while its children still exist, so its
// handler can tear them down itself; then the remaining children are
// destroyed, each with its own WM_DESTROY, and freed before the window;
// so are the top-level windows it owns.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    // Set before any message goes out, so a handler that calls DestroyWindow on the same window
    // gets FALSE. That also keeps the record alive until the end of this call, which is why the
    // later lookups are not checked for null.
    w->destroying = true;
    if (w->child && platform::IsShown(*w))
        platform::InvalidateAreaUnder(*w);
    platform::ForgetWindow(hwnd);
    SendMessage(hwnd, WM_DESTROY, 0, 0);

    w = FindWindowRecord(hwnd);
    // A copy, because each child destroyed takes itself out of the original list.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        DestroyWindow(c);
    // Windows it owns go with it.
    std::vector<HWND> owned;
    // Collected first and destroyed afterwards: freeing a top-level window erases it from the list
    // this loop walks.
    for (HWND t : platform::TopLevelWindows()) {
        Window* top = FindWindowRecord(t);
        if (top != nullptr && top->parent == hwnd)
            owned.push_back(t);
    }
    for (HWND t : owned)
        DestroyWindow(t);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    w = FindWindowRecord(hwnd);
    platform::Unlink(w);
    // Messages and timers are dropped after the last handler has run, so those it added while
    // closing go too.
    platform::RemoveMessagesFor(hwnd);
    platform::KillTimersOf(hwnd);
    if (!w->child) {
        platform::ReleaseContextsOf(hwnd);
        platform::CurrentHost().WindowDestroyed(hwnd);
    }
    platform::FreeWindowRecord(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}
