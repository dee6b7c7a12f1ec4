/*
 * Sets a surface's size and overwrites all its pixels with `fill`.
 */
#include "surface.h"

namespace platform {

void Surface::Resize(int w, int h, COLORREF fill)
{
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, fill);
}

}  // namespace platform
