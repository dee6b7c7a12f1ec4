// Lines with the selected pen, and single pixels.
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_ops.h"
#include "platform/gdi/pen_plotter.h"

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

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return 0xFFFFFFFF;
    POINT at{x + dc->origin.x, y + dc->origin.y};
    if (at.x < 0 || at.y < 0 || at.x >= dc->surface->width || at.y >= dc->surface->height ||
        !dc->clip.Contains(at.x, at.y))
        return 0xFFFFFFFF;
    COLORREF device = DeviceColor(*dc->surface, color);
    dc->surface->At(at.x, at.y) = device;
    return device;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->surface)
        return 0xFFFFFFFF;
    POINT at{x + dc->origin.x, y + dc->origin.y};
    if (at.x < 0 || at.y < 0 || at.x >= dc->surface->width || at.y >= dc->surface->height ||
        !dc->clip.Contains(at.x, at.y))
        return 0xFFFFFFFF;
    return dc->surface->At(at.x, at.y);
}
