#include "platform/gdi/pen_plotter.h"

#include <cstdlib>

#include "platform/gdi/pixel_ops.h"

namespace platform::gdi {

namespace {

// One pen dot centred on a logical point: a single pixel for width 1.
RECT DotAt(const Pen& pen, int x, int y)
{
    int before = (pen.width - 1) / 2;
    return RECT{x - before, y - before, x - before + pen.width, y - before + pen.width};
}

}  // namespace

void PlotLine(const DeviceContext& dc, const Pen& pen, POINT from, POINT to)
{
    if (pen.style == PS_NULL || !dc.surface || (from.x == to.x && from.y == to.y))
        return;
    int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    int stepX = to.x > from.x ? 1 : -1, stepY = to.y > from.y ? 1 : -1;

    // A solid horizontal or vertical line is one rectangle.
    if (pen.style == PS_SOLID && (dx == 0 || dy == 0)) {
        int last_x = to.x - (dx ? stepX : 0), last_y = to.y - (dy ? stepY : 0);
        RECT a = DotAt(pen, from.x, from.y), b = DotAt(pen, last_x, last_y);
        RECT span{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
        FillClipped(dc, span, pen.color, dc.rop2);
        return;
    }

    // Bresenham's walk, with the end point left out.
    int steps = std::max(dx, dy);
    int x = from.x, y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        if (pen.style != PS_DOT || i % 2 == 0)
            FillClipped(dc, DotAt(pen, x, y), pen.color, dc.rop2);
        int e = error;
        if (e > -dx) {
            error -= dy;
            x += stepX;
        }
        if (e < dy) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace platform::gdi
