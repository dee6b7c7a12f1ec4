// ScrollWindow: moves pixels of the framebuffer and invalidates the band the
// move uncovers, so that only that band is painted again.
#include <cstring>

#include "platform/user/painting.h"
#include "platform/user/rects.h"

namespace platform {
namespace {

// Copies the pixels that land on `dest` (framebuffer coordinates) from dest - (dx, dy).
void MovePixels(Surface& fb, const RECT& dest, int dx, int dy)
{
    int width = dest.right - dest.left;
    auto copyRow = [&](int y) {
        COLORREF* to = &fb.At(dest.left, y);
        const COLORREF* from = &fb.At(dest.left - dx, y - dy);
        std::memmove(to, from, static_cast<size_t>(width) * sizeof(COLORREF));
    };
    // Rows are copied in the order that never reads a row already overwritten.
    if (dy > 0) {
        for (int y = dest.bottom - 1; y >= dest.top; --y)
            copyRow(y);
    } else {
        for (int y = dest.top; y < dest.bottom; ++y)
            copyRow(y);
    }
}

}  // namespace
}  // namespace platform

void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect)
{
    using namespace platform;
    Window* w = FindWindowRecord(hwnd);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr || !top->framebuffer || (dx == 0 && dy == 0))
        return;
    RECT client = ClientRectOf(*w);
    RECT scroll = scrollRect != nullptr ? Intersection(*scrollRect, client) : client;
    RECT clip = clipRect != nullptr ? Intersection(*clipRect, client) : client;
    RECT source = Intersection(scroll, clip);

    // Only pixels the window shows can move, and only onto pixels it shows.
    POINT origin = ClientOriginInFramebuffer(*w);
    RECT visible = Offset(VisibleClientArea(*w), -origin.x, -origin.y);
    RECT dest = Intersection(Intersection(Offset(scroll, dx, dy), clip), visible);
    dest = Intersection(dest, Offset(Intersection(scroll, visible), dx, dy));
    if (!IsEmpty(dest)) {
        MovePixels(*top->framebuffer, Offset(dest, origin.x, origin.y), dx, dy);
        top->painted.Move(Offset(source, origin.x, origin.y), dx, dy, Offset(dest, origin.x, origin.y));
        MarkFramebufferChanged(top);
    }

    // Parts still waiting to be painted travel with their pixels.
    Region moving = w->update;
    moving.Intersect(source);
    if (!moving.Empty()) {
        w->update.Subtract(source);
        moving.Offset(dx, dy);
        moving.Intersect(clip);
        for (const RECT& r : moving.Rects())
            w->update.Add(r);
    }

    if (scrollRect == nullptr) {
        for (HWND c : w->children) {
            if (Window* child = FindWindowRecord(c))
                child->rect = Offset(child->rect, dx, dy);
        }
    }

    // Whatever received no moved pixel is painted again.
    Region uncovered(source);
    uncovered.Subtract(dest);
    for (const RECT& r : uncovered.Rects())
        InvalidateClientArea(w, r, true);
}
