// Memory device contexts and the bitmaps they draw on.
#include <cstdint>

#include "platform/gdi/bitmap_limits.h"
#include "platform/gdi/gdi_objects.h"

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc && !FindDC(hdc))
        return 0;
    return NewDC(true);
}

BOOL DeleteDC(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->memory)
        return FALSE;
    FreeDC(hdc);
    return TRUE;
}

namespace {

HBITMAP NewBitmap(int width, int height, bool monochrome)
{
    if (!BitmapSizeAllowed(width, height))
        return 0;
    Bitmap bitmap;
    bitmap.surface.monochrome = monochrome;
    bitmap.surface.Resize(width, height, RGB(0, 0, 0));
    return AddObject(std::move(bitmap));
}

}  // namespace

// A bitmap like the one the context draws on: monochrome for a memory
// context that still holds its first 1 x 1 bitmap or another monochrome one,
// colour for a window's context.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DeviceContext* dc = FindDC(hdc);
    if (hdc && !dc)
        return 0;
    bool monochrome = dc && dc->surface && dc->surface->monochrome;
    return NewBitmap(width, height, monochrome);
}

// Monochrome bitmaps (1 plane, 1 bit) and colour ones (1 plane, 24 bits, bytes
// blue, green, red); rows of `bits` are padded to whole 16-bit words. In a
// monochrome bitmap a 1 bit is white.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    bool monochrome = planes == 1 && bitsPerPixel == 1;
    if (!monochrome && !(planes == 1 && bitsPerPixel == 24))
        return 0;
    HBITMAP handle = NewBitmap(width, height, monochrome);
    Bitmap* bitmap = Find<Bitmap>(handle);
    if (!bitmap || !bits)
        return handle;
    const auto* bytes = static_cast<const uint8_t*>(bits);
    size_t stride = (static_cast<size_t>(width) * bitsPerPixel + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bytes + stride * y;
        for (int x = 0; x < width; ++x) {
            COLORREF& pixel = bitmap->surface.At(x, y);
            if (monochrome) {
                pixel = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
            } else {
                const uint8_t* p = row + 3 * x;
                pixel = RGB(p[2], p[1], p[0]);
            }
        }
    }
    return handle;
}
