// Moving and resizing windows, for USER and for the hosts.
#pragma once

#include "platform/user/window_list.h"

namespace platform {

// Gives the window a new rectangle (see Window::rect): resizes a top-level
// window's framebuffer, sends WM_SIZE when the size changes and invalidates
// what must be painted again; a child moved without `repaint` invalidates
// nothing (a resized top-level window is always painted again: its
// framebuffer starts blank).
void PlaceWindow(Window* w, const RECT& rect, bool repaint = true);

}  // namespace platform
