// Device contexts that draw onto a window's framebuffer, for USER's GetDC
// and BeginPaint.
#pragma once

#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace platform {

// A device context in the default state (black pen, white brush, system
// font, black text on a white opaque background, TA_LEFT | TA_TOP) drawing
// onto `surface` with logical (0,0) at `origin`; output is clipped to
// `clip`, given in surface coordinates. The surface must outlive the context.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip);

// Releases a context made by CreateSurfaceDC; its selected objects stay alive.
void DestroySurfaceDC(HDC hdc);

}  // namespace platform
