// Shared pixel work of the drawing calls: colour mapping, raster operations,
// clipping and rectangle fills straight over the surface's rows.
#pragma once

#include <algorithm>

#include "platform/gdi/device_context.h"

namespace platform::gdi {

constexpr COLORREF kWhite = 0x00FFFFFF;

// The colour a surface can hold: a monochrome one takes black or white,
// whichever is nearer by the sum of the channels.
inline COLORREF DeviceColor(const Surface& surface, COLORREF color)
{
    color &= kWhite;
    if (!surface.monochrome)
        return color;
    return GetRValue(color) + GetGValue(color) + GetBValue(color) >= 384 ? kWhite : 0;
}

// A binary raster operation (R2_BLACK .. R2_WHITE) on pen P and destination D,
// bit by bit: bit (2P + D) of the operation index gives the result.
inline COLORREF ApplyRop2(int mode, COLORREF p, COLORREF d)
{
    unsigned index = static_cast<unsigned>(mode - 1);
    COLORREF r = 0;
    if (index & 1) r |= ~p & ~d;
    if (index & 2) r |= ~p & d;
    if (index & 4) r |= p & ~d;
    if (index & 8) r |= p & d;
    return r & kWhite;
}

// A ternary raster operation index (the high word's low byte of a ROP code)
// on pattern P, source S and destination D: bit (4P + 2S + D) gives the result.
inline COLORREF ApplyRop3(unsigned index, COLORREF p, COLORREF s, COLORREF d)
{
    COLORREF r = 0;
    for (unsigned term = 0; term < 8; ++term) {
        if (!(index & (1u << term)))
            continue;
        COLORREF bits = (term & 4 ? p : ~p) & (term & 2 ? s : ~s) & (term & 1 ? d : ~d);
        r |= bits;
    }
    return r & kWhite;
}

inline RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// A logical rectangle moved to surface coordinates.
inline RECT ToSurface(const DeviceContext& dc, const RECT& r)
{
    return RECT{r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x,
                r.bottom + dc.origin.y};
}

// Calls `visit` with each non-empty part of `area` (surface coordinates)
// that lies inside both the surface and the context's clip region.
template <class Visit>
void ForEachVisible(const DeviceContext& dc, const RECT& area, Visit&& visit)
{
    if (!dc.surface)
        return;
    RECT bounded = Intersection(area, RECT{0, 0, dc.surface->width, dc.surface->height});
    if (IsEmptyRect(bounded))
        return;
    for (const RECT& clip : dc.clip.Rects()) {
        RECT part = Intersection(bounded, clip);
        if (!IsEmptyRect(part))
            visit(part);
    }
}

// Fills a rectangle already inside the surface with `color` through a binary
// raster operation.
inline void FillSurfaceRect(Surface& s, const RECT& r, COLORREF color, int rop2 = R2_COPYPEN)
{
    for (int y = r.top; y < r.bottom; ++y) {
        COLORREF* row = &s.At(r.left, y);
        int count = r.right - r.left;
        if (rop2 == R2_COPYPEN) {
            std::fill(row, row + count, color);
        } else {
            for (int i = 0; i < count; ++i)
                row[i] = DeviceColor(s, ApplyRop2(rop2, color, row[i]));
        }
    }
}

// Fills a logical rectangle of the context, clipped, with a colour through a
// binary raster operation.
inline void FillClipped(const DeviceContext& dc, const RECT& logical, COLORREF color,
                        int rop2 = R2_COPYPEN)
{
    if (!dc.surface)
        return;
    COLORREF device = DeviceColor(*dc.surface, color);
    ForEachVisible(dc, ToSurface(dc, logical),
                   [&](const RECT& part) { FillSurfaceRect(*dc.surface, part, device, rop2); });
}

}  // namespace platform::gdi
