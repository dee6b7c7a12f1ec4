// Icons: loading from .ico resources, drawing through their masks.
#include "platform/gdi/icon.h"

#include "platform/gdi/dib_decoder.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_ops.h"
#include "platform/gdi/resource_name.h"
#include "platform/gdi/system_icons.h"
#include "platform/resources.h"

using namespace platform::gdi;

namespace {

uint32_t Read16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
uint32_t Read32(const uint8_t* p)
{
    // The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Decodes the image of an .ico file closest to 32 x 32, the deepest of those.
bool DecodeIcoFile(const uint8_t* data, size_t size, Icon* icon)
{
    constexpr size_t kDirSize = 6, kEntrySize = 16;
    // The size test comes before the reads, which need the whole 6-byte header. Type 1 marks
    // icons.
    if (!data || size < kDirSize || Read16(data) != 0 || Read16(data + 2) != 1)
        return false;
    size_t count = Read16(data + 4);
    if (size < kDirSize + count * kEntrySize)
        return false;
    const uint8_t* best = nullptr;
    long bestScore = -1;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + kDirSize + i * kEntrySize;
        // A size byte of 0 stands for 256, which does not fit in a byte.
        int width = e[0] ? e[0] : 256;
        int height = e[1] ? e[1] : 256;
        // One pixel of size difference weighs 100, more than any usual bit depth, so depth only
        // settles equal sizes: 32 x 32 at 4 bits scores 100004, at 8 bits 100008, and 16 x 16 at
        // 32 bits 96832. On equal scores the earlier entry stays.
        long score = 100000L - 100L * (std::abs(width - 32) + std::abs(height - 32)) +
                     static_cast<long>(Read16(e + 6));
        if (score > bestScore) {
            bestScore = score;
            best = e;
        }
    }
    if (!best)
        return false;
    size_t length = Read32(best + 8), offset = Read32(best + 12);
    // Testing the offset first keeps the unsigned subtraction from wrapping. 40 bytes is the size
    // of the bitmap header, whose height is read below.
    if (offset > size || size - offset < length || length < 40)
        return false;
    const uint8_t* dib = data + offset;
    // The stored height counts the colour rows and the mask rows.
    int64_t stored = static_cast<int32_t>(Read32(dib + 8));
    // A stored height of 64 gives 32 rows. The 64-bit type lets even the lowest 32-bit value be
    // negated.
    int rows = static_cast<int>((stored < 0 ? -stored : stored) / 2);
    return DecodeDib(dib, length, 0, rows, &icon->colour, &icon->mask);
}

}  // namespace

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    if (IsIntegerResource(name)) {
        // A number that names no system icon falls through to the program's own resources.
        if (HICON system = SystemIcon(static_cast<int>(reinterpret_cast<uintptr_t>(name))))
            return system;
    }
    std::string key = ResourceName(name);
    const platform::Resource* resource = platform::FindResource(key.c_str(), platform::ResourceType::Icon);
    Icon icon;
    if (!resource || !DecodeIcoFile(resource->data, resource->size, &icon))
        return 0;
    return AddObject(std::move(icon));
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON handle)
{
    DeviceContext* dc = FindDC(hdc);
    const Icon* icon = Find<Icon>(handle);
    if (!dc || !dc->surface || !icon)
        return FALSE;
    const platform::Surface& colour = icon->colour;
    RECT area = ToSurface(*dc, RECT{x, y, x + colour.width, y + colour.height});
    ForEachVisible(*dc, area, [&](const RECT& part) {
        for (int py = part.top; py < part.bottom; ++py) {
            // Offsets count from the icon's corner, not the part's, so a clipped piece shows the
            // right pixels.
            int iy = py - area.top;
            for (int px = part.left; px < part.right; ++px) {
                int ix = px - area.left;
                COLORREF& d = dc->surface->At(px, py);
                bool background = icon->mask[static_cast<size_t>(iy) * colour.width + ix];
                // Where the mask is 1 the destination is kept and XORed: a black colour pixel
                // leaves it unchanged, a white one inverts it. Where it is 0 the colour replaces
                // it.
                d = DeviceColor(*dc->surface, (background ? d : 0) ^ colour.At(ix, iy));
            }
        }
    });
    return TRUE;
}

namespace platform {

bool IconImage(HICON handle, Surface* colour, std::vector<uint8_t>* mask)
{
    const gdi::Icon* icon = gdi::Find<gdi::Icon>(handle);
    if (!icon)
        return false;
    // Either output may be null when the caller wants only the other.
    if (colour)
        *colour = icon->colour;
    if (mask)
        *mask = icon->mask;
    return true;
}

}  // namespace platform
