// The frame and caption of a top-level window, in the look of Windows 3.1,
// for a host that shows the platform's windows on a screen of its own with
// no window manager to frame them (the browser host). A top-level window's
// rectangle is its client area on the screen; the frame lies around it.
#pragma once

#include "platform/surface.h"
#include "platform/user.h"

namespace platform {

// The part of a framed window at a point of the screen.
enum class FramePart {
    Outside,
    Client,
    Caption,     // the title bar, by which the window is moved
    SystemMenu,  // the box at the caption's left, a double click on which closes the window
    Border,
};

// The rectangle on the screen the window covers with its frame and caption.
// A maximised window, and one with neither a caption nor a frame style,
// shows its client area alone.
RECT FramedWindowRect(HWND topLevel);

FramePart FramePartAt(HWND topLevel, POINT screen);

// Draws the frame and caption onto the screen's pixels, with the colours of
// an active or an inactive window. The client area is left as it is.
void DrawWindowFrame(HWND topLevel, bool active, Surface* screen);

}  // namespace platform
