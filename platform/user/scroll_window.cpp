// ScrollWindow: moves pixels of the framebuffer and invalidates the band the
// move uncovers, so that only that band is painted again.
#include <algorithm>
#include <cstring>

#include "platform/user/painting.h"

namespace platform {
namespace {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
    return r;
}

RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Copies the pixels that land on `dest` (framebuffer coordinates) from dest - (dx, dy).
void MovePixels(Surface& fb, const RECT& dest, int dx, int dy) {
    int width = dest.right - dest.left;
    auto copyRow = [&](int y) {
        COLORREF* to = &fb.At(dest.left, y);
        const COLORREF* from = &fb.At(dest.left - dx, y - dy);
        std::memmove(to, from, static_cast<size_t>(width) * sizeof(COLORREF));
    };
    // Rows are copied in the order that never reads a row already overwritten.
    if (dy > 0) {
        for (int y = dest.bottom - 1; y >= dest.top; --y) copyRow(y);
    } else {
        for (int y = dest.top; y < dest.bottom; ++y) copyRow(y);
    }
}

}  // namespace
}  // namespace platform

void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect) {
    using namespace platform;
    Window* w = FindWindowRecord(hwnd);
    Window* top = TopLevelOf(w);
    if (w == nullptr || top == nullptr || !top->framebuffer) return;
    RECT client = ClientRectOf(*w);
    RECT scroll = scrollRect != nullptr ? Intersect(*scrollRect, client) : client;
    RECT clip = clipRect != nullptr ? Intersect(*clipRect, client) : client;
    RECT source = Intersect(scroll, clip);
    RECT dest = Intersect(Offset(scroll, dx, dy), clip);

    POINT origin = ClientOriginInFramebuffer(*w);
    RECT visible = VisibleClientArea(*w);
    RECT fbDest = Intersect(Offset(dest, origin.x, origin.y), visible);
    fbDest = Intersect(fbDest, Offset(Intersect(Offset(scroll, origin.x, origin.y), visible), dx, dy));
    if (!IsEmpty(fbDest) && (dx != 0 || dy != 0)) {
        MovePixels(*top->framebuffer, fbDest, dx, dy);
        MarkFramebufferChanged(top);
    }

    // Parts still waiting to be painted travel with their pixels.
    Region moving = w->update;
    moving.Intersect(source);
    if (!moving.Empty()) {
        w->update.Subtract(source);
        moving.Offset(dx, dy);
        moving.Intersect(clip);
        for (const RECT& r : moving.Rects()) w->update.Add(r);
    }

    if (scrollRect == nullptr) {
        for (HWND c : w->children) {
            if (Window* child = FindWindowRecord(c)) child->rect = Offset(child->rect, dx, dy);
        }
    }

    Region uncovered(source);
    uncovered.Subtract(dest);
    for (const RECT& r : uncovered.Rects()) InvalidateClientArea(w, r, true);
}
