// Arithmetic on RECT records; a rectangle covers left..right-1, top..bottom-1.
#include <algorithm>

#include "platform/user.h"

// Sets, tests, combines and moves rectangles through pointers. IsRectEmpty decides what counts as
// empty for both IntersectRect and UnionRect, which store 0, 0, 0, 0 when their result is empty.
void SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect)
        *rect = RECT{left, top, right, bottom};
}

void SetRectEmpty(LPRECT rect)
{
    SetRect(rect, 0, 0, 0, 0);
}

BOOL IsRectEmpty(LPCRECT rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(LPCRECT rect, POINT pt)
{
    return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b)
{
    if (!dest)
        return FALSE;
    if (!a || !b) {
        SetRectEmpty(dest);
        return FALSE;
    }
    // Built in a local, so `dest` may be `a` or `b`. 0, 0, 10, 10 with 5, 5, 20, 8 gives 5, 5, 10,
    // 8.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b)
{
    if (!dest)
        return FALSE;
    bool aEmpty = IsRectEmpty(a), bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(dest);
        return FALSE;
    }
    // An empty or null side is ignored, so its coordinates don't stretch the result.
    if (aEmpty || bEmpty) {
        *dest = aEmpty ? *b : *a;
        return TRUE;
    }
    *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    return TRUE;
}

void OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
}

void InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return;
    // Negative amounts shrink: 0, 0, 4, 4 by -1, -1 becomes 1, 1, 3, 3. Shrinking too far crosses
    // the edges, which IsRectEmpty reports as empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
}
