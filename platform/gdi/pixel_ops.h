// Shared pixel work of the drawing calls: colour mapping, raster operations,
// clipping and rectangle fills straight over the surface's rows.
#pragma once

#include <algorithm>
#include <cstring>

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

// The colour of the 16-colour palette whose index is the complement of this
// colour's index, as an inversion gives on a 16-colour display: light grey
// and dark grey swap, navy and yellow, black and white. A colour outside the
// palette takes its RGB complement.
inline COLORREF InvertedInPalette(COLORREF color)
{
    static const COLORREF palette[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    color &= kWhite;
    for (int i = 0; i < 16; ++i) {
        if (palette[i] == color)
            return palette[15 - i];
    }
    return ~color & kWhite;
}

// A binary raster operation (R2_BLACK .. R2_WHITE) on pen P and destination D,
// bit by bit: bit (2P + D) of the operation index gives the result.
inline COLORREF ApplyRop2(int mode, COLORREF p, COLORREF d)
{
    unsigned index = static_cast<unsigned>(mode - 1);
    COLORREF r = 0;
    if (index & 1)
        r |= ~p & ~d;
    if (index & 2)
        r |= ~p & d;
    if (index & 4)
        r |= p & ~d;
    if (index & 8)
        r |= p & d;
    return r & kWhite;
}

// A ternary raster operation (the operation index, the low byte of the ROP
// code's high word) with its pattern fixed: bit (4P + 2S + D) of the index
// gives the result, so for each source and destination bit pair (2S + D)
// the result bits are the pattern's bits or their complement, or all or none.
class Rop3 {
public:
    Rop3(unsigned index, COLORREF pattern)
    {
        for (unsigned k = 0; k < 4; ++k) {
            COLORREF whereSet = (index >> (4 + k)) & 1 ? pattern : 0;
            COLORREF whereClear = (index >> k) & 1 ? ~pattern : 0;
            masks_[k] = (whereSet | whereClear) & kWhite;
        }
    }

    COLORREF operator()(COLORREF s, COLORREF d) const
    {
        return (~s & ~d & masks_[0]) | (~s & d & masks_[1]) | (s & ~d & masks_[2]) | (s & d & masks_[3]);
    }

private:
    COLORREF masks_[4];
};

inline RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline bool IsEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// A logical rectangle moved to surface coordinates.
inline RECT ToSurface(const DeviceContext& dc, const RECT& r)
{
    return RECT{r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x, r.bottom + dc.origin.y};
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

// Sets `count` pixels to `color`. The pixels are written by doubling block
// copies, which the C library does far faster than a loop of single stores.
inline void FillPixels(COLORREF* pixels, size_t count, COLORREF color)
{
    size_t done = std::min<size_t>(count, 8);
    std::fill(pixels, pixels + done, color);
    while (done < count) {
        size_t chunk = std::min(done, count - done);
        std::memcpy(pixels + done, pixels, chunk * sizeof(COLORREF));
        done += chunk;
    }
}

// Fills a rectangle already inside the surface with `color` through a binary
// raster operation.
inline void FillSurfaceRect(Surface& s, const RECT& r, COLORREF color, int rop2 = R2_COPYPEN)
{
    if (IsEmptyRect(r))
        return;
    size_t count = static_cast<size_t>(r.right - r.left);
    if (rop2 == R2_COPYPEN) {
        // One row filled, the others copied from it.
        const COLORREF* first = &s.At(r.left, r.top);
        FillPixels(&s.At(r.left, r.top), count, color);
        for (int y = r.top + 1; y < r.bottom; ++y)
            std::memcpy(&s.At(r.left, y), first, count * sizeof(COLORREF));
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        COLORREF* row = &s.At(r.left, y);
        for (size_t i = 0; i < count; ++i)
            row[i] = DeviceColor(s, ApplyRop2(rop2, color, row[i]));
    }
}

// Fills a logical rectangle of the context, clipped, with a colour through a
// binary raster operation.
inline void FillClipped(const DeviceContext& dc, const RECT& logical, COLORREF color, int rop2 = R2_COPYPEN)
{
    if (!dc.surface)
        return;
    COLORREF device = DeviceColor(*dc.surface, color);
    ForEachVisible(dc, ToSurface(dc, logical), [&](const RECT& part) {
        FillSurfaceRect(*dc.surface, part, device, rop2);
        if (dc.painted != nullptr && rop2 == R2_COPYPEN)
            dc.painted->Cover(part);
    });
}

}  // namespace platform::gdi
