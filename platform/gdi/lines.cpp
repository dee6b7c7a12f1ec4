// Lines with the selected pen, and single pixels.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_plotter.h"
#include "platform/gdi/pixel_ops.h"

using namespace platform::gdi;

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    const Pen* pen = Find<Pen>(dc->pen);
    if (pen)
        PlotLine(*dc, *pen, dc->position, POINT{x, y});
    dc->position = POINT{x, y};
    return TRUE;
}

// The surface pixel at a logical point of the context, or nullptr when the
// point lies outside the surface or the clip.
static COLORREF* PixelOf(DeviceContext* dc, int x, int y)
{
    if (!dc || !dc->surface)
        return nullptr;
    POINT at{x + dc->origin.x, y + dc->origin.y};
    if (at.x < 0 || at.y < 0 || at.x >= dc->surface->width || at.y >= dc->surface->height ||
        !dc->clip.Contains(at.x, at.y))
        return nullptr;
    return &dc->surface->At(at.x, at.y);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = FindDC(hdc);
    COLORREF* pixel = PixelOf(dc, x, y);
    if (!pixel)
        return 0xFFFFFFFF;
    *pixel = DeviceColor(*dc->surface, color);
    return *pixel;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    COLORREF* pixel = PixelOf(FindDC(hdc), x, y);
    return pixel ? *pixel : 0xFFFFFFFF;
}
