// Filled and outlined rectangles, and the focus rectangle.
#include <utility>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_plotter.h"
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

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const Pen* pen = Find<Pen>(dc->pen);
    const Brush* brush = Find<Brush>(dc->brush);
    bool outlined = pen && pen->style != PS_NULL;

    // The brush fills inside the outline; without an outline it covers one
    // column and one row less than the rectangle, ending at right-2, bottom-2.
    if (brush && !brush->hollow) {
        RECT inside = outlined ? RECT{left + 1, top + 1, right - 1, bottom - 1}
                               : RECT{left, top, right - 1, bottom - 1};
        FillClipped(*dc, inside, brush->color, dc->rop2);
    }
    if (!outlined || right - left < 1 || bottom - top < 1)
        return TRUE;
    // The outline covers columns left and right-1, rows top and bottom-1;
    // each pixel once, so that inverting operations stay exact.
    int r = right - 1, b = bottom - 1;
    PlotLine(*dc, *pen, POINT{left, top}, POINT{right, top});
    if (b > top)
        PlotLine(*dc, *pen, POINT{left, b}, POINT{right, b});
    PlotLine(*dc, *pen, POINT{left, top + 1}, POINT{left, b});
    if (r > left)
        PlotLine(*dc, *pen, POINT{r, top + 1}, POINT{r, b});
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
