// Block transfers with ternary raster operations: BitBlt and PatBlt.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_ops.h"

using namespace platform::gdi;
using platform::Surface;

namespace {

unsigned RopIndex(DWORD rop)
{
    return (rop >> 16) & 0xFF;
}

// Whether the result of an operation changes with the source, or with the pattern.
bool UsesSource(unsigned index)
{
    return (((index >> 2) ^ index) & 0x33) != 0;
}
bool UsesPattern(unsigned index)
{
    return (((index >> 4) ^ index) & 0x0F) != 0;
}

// Turns a source pixel into the destination's kind: a monochrome source
// gives the destination's text colour for black and its background colour
// for white; a colour source going to a monochrome destination gives white
// where it equals the source context's background colour, black elsewhere.
struct SourceConversion {
    enum class Kind { None, MonoToColour, ColourToMono } kind = Kind::None;
    COLORREF black = 0, white = kWhite, key = 0;

    COLORREF operator()(COLORREF s) const
    {
        switch (kind) {
        case Kind::MonoToColour:
            return s ? white : black;
        case Kind::ColourToMono:
            return s == key ? kWhite : 0;
        default:
            return s;
        }
    }
};

SourceConversion ConversionFor(const DeviceContext& dest, const DeviceContext& src)
{
    SourceConversion c;
    if (src.surface->monochrome && !dest.surface->monochrome) {
        c.kind = SourceConversion::Kind::MonoToColour;
        c.black = dest.textColor;
        c.white = dest.bkColor;
    } else if (!src.surface->monochrome && dest.surface->monochrome) {
        c.kind = SourceConversion::Kind::ColourToMono;
        c.key = src.bkColor;
    }
    return c;
}

// Applies the operation over one visible part of the destination; the source
// pixel of destination (x, y) is at (x + dx, y + dy) in `source`.
void Transfer(Surface& dest, const RECT& part, unsigned index, COLORREF pattern, const Surface* source,
              int dx, int dy, const SourceConversion& convert)
{
    int width = part.right - part.left;
    for (int y = part.top; y < part.bottom; ++y) {
        COLORREF* d = &dest.At(part.left, y);
        const COLORREF* s =
            source ? source->pixels.data() + static_cast<size_t>(y + dy) * source->width + part.left + dx
                   : nullptr;
        switch (index) {
        case 0x00:
            FillPixels(d, width, 0);
            break;
        case 0xFF:
            FillPixels(d, width, kWhite);
            break;
        case 0xF0:
            FillPixels(d, width, pattern);
            break;
        case 0xCC:
            if (convert.kind == SourceConversion::Kind::None)
                std::copy(s, s + width, d);
            else
                for (int i = 0; i < width; ++i)
                    d[i] = convert(s[i]);
            break;
        default: {
            Rop3 op(index, pattern);
            if (!s)
                for (int i = 0; i < width; ++i)
                    d[i] = op(0, d[i]);
            else if (convert.kind == SourceConversion::Kind::None)
                for (int i = 0; i < width; ++i)
                    d[i] = op(s[i], d[i]);
            else
                for (int i = 0; i < width; ++i)
                    d[i] = op(convert(s[i]), d[i]);
            break;
        }
        }
    }
}

bool PatternOf(const DeviceContext& dc, COLORREF* pattern)
{
    const Brush* brush = Find<Brush>(dc.brush);
    if (!brush || brush->hollow)
        return false;
    *pattern = DeviceColor(*dc.surface, brush->color);
    return true;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    DeviceContext* dc = FindDC(hdc);
    unsigned index = RopIndex(rop);
    if (!dc || !dc->surface || UsesSource(index))
        return FALSE;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    COLORREF pattern = 0;
    if (UsesPattern(index) && !PatternOf(*dc, &pattern))
        return FALSE;
    RECT area = ToSurface(*dc, RECT{x, y, x + width, y + height});
    bool covers = rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS;
    ForEachVisible(*dc, area, [&](const RECT& part) {
        Transfer(*dc->surface, part, index, pattern, nullptr, 0, 0, SourceConversion{});
        if (covers && dc->painted != nullptr)
            dc->painted->Cover(part);
    });
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    unsigned index = RopIndex(rop);
    if (!UsesSource(index))
        return PatBlt(dest, x, y, width, height, rop);
    DeviceContext* d = FindDC(dest);
    DeviceContext* s = FindDC(src);
    if (!d || !s || !d->surface || !s->surface)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    COLORREF pattern = 0;
    if (UsesPattern(index) && !PatternOf(*d, &pattern))
        return FALSE;

    RECT area = ToSurface(*d, RECT{x, y, x + width, y + height});
    int dx = srcX + s->origin.x - area.left;
    int dy = srcY + s->origin.y - area.top;
    // Only destination pixels whose source lies inside the source surface change.
    RECT sourceBounds{-dx, -dy, s->surface->width - dx, s->surface->height - dy};
    area = Intersection(area, sourceBounds);

    // Copying within one surface reads from a snapshot of the source area, so
    // overlapping areas move as a whole.
    const Surface* source = s->surface;
    Surface snapshot;
    if (source == d->surface && !IsEmptyRect(area)) {
        int w = area.right - area.left, h = area.bottom - area.top;
        snapshot.Resize(w, h, 0);
        for (int row = 0; row < h; ++row) {
            const COLORREF* from = &d->surface->At(area.left + dx, area.top + dy + row);
            std::copy(from, from + w, &snapshot.At(0, row));
        }
        source = &snapshot;
        dx = -area.left;
        dy = -area.top;
    }
    SourceConversion convert = ConversionFor(*d, *s);
    bool shown = false;
    ForEachVisible(*d, area, [&](const RECT& part) {
        Transfer(*d->surface, part, index, pattern, source, dx, dy, convert);
        shown = true;
        if (rop == SRCCOPY && d->painted != nullptr)
            d->painted->Cover(part);
    });
    // A whole picture copied from a bitmap resource is noted by its name.
    const Bitmap* picture = s->memory ? Find<Bitmap>(s->bitmap) : nullptr;
    if (shown && rop == SRCCOPY && d->painted != nullptr && picture != nullptr &&
        !picture->resourceName.empty())
        d->painted->AddPicture(area, picture->resourceName);
    return TRUE;
}
