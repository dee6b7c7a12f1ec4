// Pens, brushes and fonts: creation, selection into device contexts, deletion.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_objects.h"

using namespace platform::gdi;

HGDIOBJ GetStockObject(int object)
{
    return StockObject(object);
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Styles other than dotted and null draw solid lines.
    if (style != PS_DOT && style != PS_NULL)
        style = PS_SOLID;
    // Widths below 1 become 1, and the top byte of the colour is dropped.
    return AddObject(Pen{style, std::max(width, 1), color & 0x00FFFFFF});
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return AddObject(Brush{false, color & 0x00FFFFFF});
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return 0;
    Font font{*lf};
    // Ends the copied name even if the caller filled the whole array, so at most 31 characters
    // count.
    font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(font);
}

namespace {

// The new object is held before the old one is let go, so selecting the same object again never
// lowers its count in between.
HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ object)
{
    HGDIOBJ previous = slot;
    slot = object;
    Hold(object);
    Unhold(previous);
    return previous;
}

HGDIOBJ SelectBitmap(HDC hdc, DeviceContext& dc, HBITMAP handle, Bitmap& bitmap, bool stock)
{
    if (!dc.memory)
        return 0;
    // This has to come before the claim test, which would refuse a bitmap already claimed by this
    // very context.
    if (handle == dc.bitmap)
        return handle;
    // A bitmap is drawn on through one memory context at a time.
    if (!stock && bitmap.selectedInto)
        return 0;
    if (Bitmap* old = Find<Bitmap>(dc.bitmap); old && old->selectedInto == hdc)
        old->selectedInto = 0;
    // A stock bitmap is left unclaimed, so several contexts can have it selected at once.
    if (!stock)
        bitmap.selectedInto = hdc;
    // The context now points into the bitmap object, and its origin and clip are reset to cover
    // exactly that bitmap.
    dc.surface = &bitmap.surface;
    dc.origin = POINT{0, 0};
    dc.clip = platform::Region(RECT{0, 0, bitmap.surface.width, bitmap.surface.height});
    return Swap(dc.bitmap, handle);
}

}  // namespace

// The kind of object decides which slot it replaces; the previous occupant is returned so the
// caller can put it back. A device context fits no slot and gives 0.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = FindDC(hdc);
    Object* found = FindObject(object);
    if (!dc || !found)
        return 0;
    if (std::holds_alternative<Pen>(found->body))
        return Swap(dc->pen, object);
    if (std::holds_alternative<Brush>(found->body))
        return Swap(dc->brush, object);
    if (std::holds_alternative<Font>(found->body))
        return Swap(dc->font, object);
    if (Bitmap* bitmap = std::get_if<Bitmap>(&found->body))
        return SelectBitmap(hdc, *dc, object, *bitmap, found->stock);
    return 0;
}

BOOL DeleteObject(HGDIOBJ object)
{
    Object* found = FindObject(object);
    if (!found || std::holds_alternative<DeviceContext>(found->body))
        return FALSE;
    // Deleting a stock object reports success but leaves it in place.
    if (found->stock)
        return TRUE;
    // Deleting an object still selected would leave its context dangling.
    if (found->selections > 0)
        return FALSE;
    RemoveObject(object);
    return TRUE;
}

namespace {

// Without a buffer, returns the size needed. Otherwise copies as much as fits, and nothing for a
// negative size.
int CopyOut(const void* record, int recordSize, int size, void* buffer)
{
    if (!buffer)
        return recordSize;
    int copied = std::clamp(size, 0, recordSize);
    std::memcpy(buffer, record, static_cast<size_t>(copied));
    return copied;
}

}  // namespace

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    if (const Bitmap* bitmap = Find<Bitmap>(object)) {
        const platform::Surface& s = bitmap->surface;
        BITMAP record{};
        record.bmWidth = s.width;
        record.bmHeight = s.height;
        record.bmPlanes = 1;
        // The depth also sets the row size below: 3 pixels take 2 bytes in monochrome, and 10 in
        // colour, where 9 are used.
        record.bmBitsPixel = s.monochrome ? 1 : 24;
        // Rows of device-dependent bitmaps are padded to whole 16-bit words.
        record.bmWidthBytes = (s.width * record.bmBitsPixel + 15) / 16 * 2;
        return CopyOut(&record, sizeof record, size, buffer);
    }
    if (const Font* font = Find<Font>(object))
        return CopyOut(&font->logFont, sizeof font->logFont, size, buffer);
    return 0;
}
