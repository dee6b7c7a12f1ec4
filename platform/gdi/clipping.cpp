// What the clip of a device context lets through, asked before drawing so
// that drawing wholly outside it can be left out.
#include "platform/gdi/gdi_objects.h"

using namespace platform::gdi;

int GetClipBox(HDC hdc, LPRECT rect)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc) {
        *rect = RECT{0, 0, 0, 0};
        return 0;
    }
    RECT bounds = dc->clip.Bounds();
    if (dc->clip.Empty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *rect = RECT{bounds.left - dc->origin.x, bounds.top - dc->origin.y, bounds.right - dc->origin.x,
                 bounds.bottom - dc->origin.y};
    return dc->clip.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL RectVisible(HDC hdc, LPCRECT rect)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || rect->left >= rect->right || rect->top >= rect->bottom)
        return FALSE;
    RECT at{rect->left + dc->origin.x, rect->top + dc->origin.y, rect->right + dc->origin.x,
            rect->bottom + dc->origin.y};
    for (const RECT& r : dc->clip.Rects())
        if (at.left < r.right && r.left < at.right && at.top < r.bottom && r.top < at.bottom)
            return TRUE;
    return FALSE;
}
