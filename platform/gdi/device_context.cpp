/*
 * Creates and releases device contexts, keeping the holds on their selected objects in balance:
 * NewDC takes one for each slot, and FreeDC gives them back before the context is removed.
 * CreateSurfaceDC builds on NewDC and only points at the caller's surface, which must outlive the
 * context.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"

namespace platform::gdi {

DeviceContext* FindDC(HDC hdc)
{
    return Find<DeviceContext>(hdc);
}

HDC NewDC(bool memory)
{
    DeviceContext dc;
    dc.memory = memory;
    dc.pen = StockObject(BLACK_PEN);
    dc.brush = StockObject(WHITE_BRUSH);
    dc.font = StockObject(SYSTEM_FONT);
    if (memory) {
        dc.bitmap = DefaultBitmap();
        dc.surface = &Find<Bitmap>(dc.bitmap)->surface;
        dc.clip = Region(RECT{0, 0, 1, 1});
    }
    // Holds are taken only once the context has a handle, so a failure here leaves none to undo.
    HDC hdc = AddObject(std::move(dc));
    if (!hdc)
        return 0;
    DeviceContext* made = FindDC(hdc);
    for (HGDIOBJ held : {made->pen, made->brush, made->font, made->bitmap})
        Hold(held);
    return hdc;
}

void FreeDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return;
    for (HGDIOBJ held : {dc->pen, dc->brush, dc->font, dc->bitmap})
        Unhold(held);
    // Clears the bitmap's claim, so that another memory context can select it.
    if (Bitmap* bitmap = Find<Bitmap>(dc->bitmap); bitmap && bitmap->selectedInto == hdc)
        bitmap->selectedInto = 0;
    RemoveObject(hdc);
}

}  // namespace platform::gdi

namespace platform {

HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip)
{
    if (!surface)
        return 0;
    HDC hdc = gdi::NewDC(false);
    if (gdi::DeviceContext* dc = gdi::FindDC(hdc)) {
        dc->surface = surface;
        dc->origin = origin;
        dc->clip = clip;
    }
    return hdc;
}

void DestroySurfaceDC(HDC hdc)
{
    // Memory contexts are left alone here.
    if (gdi::DeviceContext* dc = gdi::FindDC(hdc); dc && !dc->memory)
        gdi::FreeDC(hdc);
}

}  // namespace platform
