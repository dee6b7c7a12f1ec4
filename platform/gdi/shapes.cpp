// Rectangles outlined with the pen and filled with the brush.
#include <utility>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_plotter.h"
#include "platform/gdi/pixel_ops.h"

using namespace platform::gdi;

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
