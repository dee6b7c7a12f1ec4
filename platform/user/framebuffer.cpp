// What the hosts read of windows.
#include "platform/user/framebuffer.h"

#include "platform/user/window_list.h"

namespace platform {

// Answers questions about a window by climbing from its record to the top-level window, whose
// framebuffer its child windows share.
HWND TopLevelWindowOf(HWND hwnd)
{
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    return top != nullptr ? top->handle : 0;
}

const Surface* FramebufferOf(HWND hwnd)
{
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    return top != nullptr ? top->framebuffer.get() : nullptr;
}

bool ClientToTopLevel(HWND hwnd, POINT* point)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || point == nullptr)
        return false;
    POINT origin = ClientOriginInFramebuffer(*w);
    point->x += origin.x;
    point->y += origin.y;
    return true;
}

HICON WindowIcon(HWND hwnd)
{
    // Each round steps from a top-level window to the one holding its owner, so a dialog whose
    // class has no icon gets the nearest icon up that chain.
    for (Window* w = TopLevelOf(FindWindowRecord(hwnd)); w != nullptr;
         w = TopLevelOf(FindWindowRecord(w->parent))) {
        if (w->cls->wc.hIcon != 0)
            return w->cls->wc.hIcon;
    }
    return 0;
}

}  // namespace platform
