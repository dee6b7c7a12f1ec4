// Update regions, paint order and the window device contexts.
#pragma once

#include "platform/user/window_list.h"

namespace platform {

// Adds a client rectangle to the window's update region; children that the
// area covers are invalidated with it unless the window clips its children.
void InvalidateClientArea(Window* w, const RECT& client, bool erase);
// Invalidates the part of the parent (or nothing, for a top-level window)
// that lies under the window's rectangle, as when it is hidden or destroyed.
void InvalidateAreaUnder(const Window& w);
// The first shown window with something to paint, parents before children;
// with a filter, only that window and its descendants are considered.
HWND WindowNeedingPaint(HWND filter);
void MarkFramebufferChanged(Window* w);
// Hands every changed framebuffer of a shown top-level window to the host.
void PresentChangedFramebuffers();
// Releases the device contexts still drawing into a top-level window's framebuffer.
void ReleaseContextsOf(HWND topLevel);

}  // namespace platform
