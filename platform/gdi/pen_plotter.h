// Drawing of line segments with a pen, shared by LineTo and Rectangle.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

// Draws the segment from `from` (covered) to `to` (excluded), in logical
// coordinates, with the pen and the context's binary raster operation.
void PlotLine(const DeviceContext& dc, const Pen& pen, POINT from, POINT to);

}  // namespace platform::gdi
