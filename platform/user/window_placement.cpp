// ShowWindow, MoveWindow, GetClientRect, GetWindowRect and ScreenToClient.
#include "platform/user/window_placement.h"

#include "platform/host.h"
#include "platform/user/focus.h"
#include "platform/user/painting.h"

namespace platform {
namespace {

// WM_SHOWWINDOW goes out while the window is still marked hidden. Its handler may destroy the
// window, hence the second lookup before the style is touched.
void Show(Window* w)
{
    HWND hwnd = w->handle;
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    w->style |= WS_VISIBLE;
    InvalidateClientArea(w, ClientRectOf(*w), true);
    if (w->child) {
        w->frameNeedsDrawing = BorderWidth(*w) != 0;
        return;
    }
    // A child has no framebuffer of its own and is not known to the host, so these steps are for
    // top-level windows alone.
    MarkFramebufferChanged(w);
    CurrentHost().WindowShown(hwnd, true);
    if (!(w->style & WS_DISABLED))
        ActivateWindow(hwnd);
}

void Hide(Window* w)
{
    HWND hwnd = w->handle;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    ForgetWindow(hwnd);
    w->style &= ~WS_VISIBLE;
    if (w->child) {
        InvalidateAreaUnder(*w);
    } else {
        CurrentHost().WindowShown(hwnd, false);
    }
}

}  // namespace

void PlaceWindow(Window* w, const RECT& rect, bool repaint)
{
    RECT old = w->rect;
    // An unchanged rectangle ends here: no WM_SIZE, no repainting and no call to the host.
    if (old.left == rect.left && old.top == rect.top && old.right == rect.right &&
        old.bottom == rect.bottom) {
        return;
    }
    // Compares sizes, not edges: going from 0, 0, 100, 50 to 10, 10, 110, 60 is a move without a
    // resize.
    bool resized = (old.right - old.left) != (rect.right - rect.left) ||
                   (old.bottom - old.top) != (rect.bottom - rect.top);
    bool shown = IsShown(*w);
    // Has to come before the new rectangle is stored, as it is the place the child leaves that
    // must be painted again.
    if (w->child && shown && repaint)
        InvalidateAreaUnder(*w);
    w->rect = rect;
    RECT client = ClientRectOf(*w);
    if (!w->child) {
        if (resized)
            w->framebuffer->Resize(client.right, client.bottom, RGB(255, 255, 255));
        CurrentHost().WindowPlaced(w->handle, rect, w->maximized);
    }
    // The framebuffer of a resized window starts blank, and a moved child
    // shows at its new place: both are painted again in full.
    if ((resized && !w->child) || (w->child && repaint)) {
        // What was pending belongs to the old size or place; the whole client area, invalidated
        // next, replaces it.
        w->update.Clear();
        InvalidateClientArea(w, client, true);
        if (w->child)
            w->frameNeedsDrawing = BorderWidth(*w) != 0;
    }
    // Sent last because the handler may destroy the window. Nothing here uses w afterwards, and a
    // caller that goes on must look it up again, as ShowWindow does.
    if (resized)
        SendMessage(w->handle, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
}

}  // namespace platform

using platform::FindWindowRecord;
using platform::Window;

// Returns whether the window's own visible bit was set before the call, not whether the call
// worked. A visible window can still be maximised, but does not go through Show again.
BOOL ShowWindow(HWND hwnd, int cmdShow)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    if (cmdShow == SW_HIDE) {
        if (wasVisible)
            platform::Hide(w);
        return wasVisible;
    }
    if (cmdShow == SW_SHOWMAXIMIZED && !w->child) {
        // Set before placing, because PlaceWindow passes this flag on to the host.
        w->maximized = true;
        platform::PlaceWindow(w, platform::CurrentHost().MaximizedArea());
        w = FindWindowRecord(hwnd);
        if (w == nullptr)
            return wasVisible;
    }
    if (!wasVisible)
        platform::Show(w);
    return wasVisible;
}

// Unlike the result of ShowWindow, this takes the ancestors into account: a child marked visible
// in a hidden parent gives FALSE.
BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w != nullptr && platform::IsShown(*w);
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    if (!w->child)
        w->maximized = false;
    platform::PlaceWindow(w, RECT{x, y, x + (width > 0 ? width : 0), y + (height > 0 ? height : 0)},
                          repaint != FALSE);
}

void GetClientRect(HWND hwnd, LPRECT rect)
{
    if (rect == nullptr)
        return;
    Window* w = FindWindowRecord(hwnd);
    *rect = w != nullptr ? platform::ClientRectOf(*w) : RECT{0, 0, 0, 0};
}

// Goes from the client origin back over the border to the outer edge. With the top-level window at
// (100, 50), a bordered child at (10, 20) has its client origin at (11, 21), so its rectangle
// starts at (110, 70) on the screen.
void GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (rect == nullptr)
        return;
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    Window* top = platform::TopLevelOf(w);
    POINT origin = platform::ClientOriginInFramebuffer(*w);
    int b = platform::BorderWidth(*w);
    int left = top->rect.left + origin.x - b;
    int topEdge = top->rect.top + origin.y - b;
    *rect =
        RECT{left, topEdge, left + (w->rect.right - w->rect.left), topEdge + (w->rect.bottom - w->rect.top)};
}

// Subtracts the client origin, border included: for a bordered child at (10, 20) in a top-level
// window at (100, 50), the screen point (115, 75) becomes (4, 4).
void ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || point == nullptr)
        return;
    Window* top = platform::TopLevelOf(w);
    POINT origin = platform::ClientOriginInFramebuffer(*w);
    point->x -= top->rect.left + origin.x;
    point->y -= top->rect.top + origin.y;
}
