// What the hosts read of windows: framebuffers, positions, icons.
#pragma once

#include "platform/surface.h"
#include "platform/user.h"

namespace platform {

// The top-level window that holds the window (itself for a top-level one), or 0.
HWND TopLevelWindowOf(HWND hwnd);
// The framebuffer of the window's top-level window, or null.
const Surface* FramebufferOf(HWND hwnd);
// A point in the window's client coordinates, in its top-level window's
// client (framebuffer) coordinates; false when the window does not exist.
bool ClientToTopLevel(HWND hwnd, POINT* point);
// The icon of the window's class, else that of its owner's; 0 when neither has one.
HICON WindowIcon(HWND hwnd);

}  // namespace platform
