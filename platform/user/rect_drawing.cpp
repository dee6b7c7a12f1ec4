// FillRect and DrawFocusRect: USER's drawing, written into the device
// context through GDI's pixel operations.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_ops.h"
#include "platform/user.h"

using namespace platform::gdi;

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // A class background may name a system colour by its index plus one.
    if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1) {
        FillClipped(*dc, *rect, GetSysColor(brush - 1));
        return TRUE;
    }
    const Brush* fill = Find<Brush>(brush);
    if (!fill)
        return FALSE;
    if (!fill->hollow)
        FillClipped(*dc, *rect, fill->color);
    return TRUE;
}

void DrawFocusRect(HDC hdc, LPCRECT rect)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect || !dc->surface || IsEmptyRect(*rect))
        return;
    const RECT& f = *rect;
    // Every other pixel of the frame, counted from its top-left corner, is
    // inverted within the palette; each pixel is visited once, so a second
    // call restores it.
    platform::Surface& surface = *dc->surface;
    auto invert = [&](int x, int y) {
        if ((x - f.left + y - f.top) % 2 != 0)
            return;
        RECT dot{x, y, x + 1, y + 1};
        ForEachVisible(*dc, ToSurface(*dc, dot), [&](const RECT& part) {
            COLORREF& pixel = surface.At(part.left, part.top);
            pixel = DeviceColor(surface, InvertedInPalette(pixel));
        });
    };
    for (int x = f.left; x < f.right; ++x) {
        invert(x, f.top);
        if (f.bottom - 1 > f.top)
            invert(x, f.bottom - 1);
    }
    for (int y = f.top + 1; y < f.bottom - 1; ++y) {
        invert(f.left, y);
        if (f.right - 1 > f.left)
            invert(f.right - 1, y);
    }
}
