// Framebuffer access for the hosts.
#include "platform/user/framebuffer.h"

#include "platform/user/window_list.h"

namespace platform {

HWND TopLevelWindowOf(HWND hwnd) {
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    return top != nullptr ? top->handle : 0;
}

const Surface* FramebufferOf(HWND hwnd) {
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    return top != nullptr ? top->framebuffer.get() : nullptr;
}

bool ClientToTopLevel(HWND hwnd, POINT* point) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || point == nullptr) return false;
    POINT origin = ClientOriginInFramebuffer(*w);
    point->x += origin.x;
    point->y += origin.y;
    return true;
}

}  // namespace platform
