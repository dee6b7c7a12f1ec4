// The live windows: their records, 16-bit handles and the tree they form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/painted_content.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "platform/user.h"
#include "platform/user/window_class.h"

namespace platform {

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    DWORD style = 0;
    bool child = false;  // WS_CHILD: lives inside its parent's client area
    HWND parent = 0;     // the parent of a child, the owner of a top-level window
    int id = 0;          // control identifier of a child
    HINSTANCE instance = 0;
    std::string text;
    RECT rect{};                 // window rectangle: a child's in its parent's client
                                 // coordinates, a top-level window's on the screen
    std::vector<HWND> children;  // in creation order; later ones lie on top
    bool destroying = false;
    bool maximized = false;

    Region update;  // client coordinates
    bool eraseBackground = false;
    bool frameNeedsDrawing = false;

    std::unique_ptr<Surface> framebuffer;  // top-level windows only: the client area
    bool framebufferChanged = false;
    PaintedContent painted;  // top-level windows only: what was drawn into the framebuffer
};

// The live window with that handle, or null.
Window* FindWindowRecord(HWND hwnd);
Window* NewWindowRecord();  // with a fresh handle; null when none is left
void FreeWindowRecord(HWND hwnd);
const std::vector<HWND>& TopLevelWindows();  // in creation order
void AddTopLevelWindow(HWND hwnd);

// Width of the non-client border: 1 for a child with WS_BORDER, else 0.
int BorderWidth(const Window& w);
RECT ClientRectOf(const Window& w);  // client coordinates: (0,0) to (width,height)
Window* TopLevelOf(Window* w);
// Where the window's client (0,0) lies in its top-level window's framebuffer.
POINT ClientOriginInFramebuffer(const Window& w);
// The part of the framebuffer the window's client area can show, after
// clipping by every ancestor's client area; empty when hidden.
RECT VisibleClientArea(const Window& w);
bool IsShown(const Window& w);              // visible, and every ancestor too
bool IsAncestor(HWND ancestor, HWND hwnd);  // also true when they are the same

LRESULT CallWindowProcedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
