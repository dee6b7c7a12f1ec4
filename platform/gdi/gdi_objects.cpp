/*
 * Keeps GDI objects in one process-wide table whose index is the handle, so a lookup is a bounds
 * check and an array access. Each slot owns its object through a pointer, so an Object* stays
 * valid while the table grows, until RemoveObject empties the slot. Stock objects and the default
 * bitmap are made on first request and enter through the same AddObject, flagged so that LiveCount
 * passes over them.
 */
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_hooks.h"

#include <array>
#include <cstring>
#include <memory>

namespace platform::gdi {

namespace {

constexpr size_t kHandleCount = 0x10000;
// Handles below this are left free so they never look like small integers
// (colour indices, resource numbers) passed by mistake.
constexpr size_t kFirstHandle = 0x40;

struct Table {
    std::vector<std::unique_ptr<Object>> slots;
    size_t next = kFirstHandle;
};

Table& TheTable()
{
    static Table table;
    return table;
}

}  // namespace

HANDLE AddObject(ObjectBody body, bool stock)
{
    Table& table = TheTable();
    // Hand out handles round the whole space before reusing one, so that a
    // stale handle rarely names a new object.
    for (size_t tried = 0; tried < kHandleCount - kFirstHandle; ++tried) {
        size_t index = table.next;
        table.next = table.next + 1 < kHandleCount ? table.next + 1 : kFirstHandle;
        // Growth at least doubles, capped at the handle space: the first handle, 0x40, makes 65
        // slots, and handle 65 then makes 130.
        if (index >= table.slots.size())
            table.slots.resize(std::min(kHandleCount, std::max(index + 1, table.slots.size() * 2)));
        // The body is moved only once a free slot is found, so passing over occupied slots leaves
        // it intact.
        if (!table.slots[index]) {
            table.slots[index] = std::make_unique<Object>(Object{std::move(body), stock, 0});
            return static_cast<HANDLE>(index);
        }
    }
    return 0;
}

Object* FindObject(HANDLE handle)
{
    Table& table = TheTable();
    return handle < table.slots.size() ? table.slots[handle].get() : nullptr;
}

void RemoveObject(HANDLE handle)
{
    Table& table = TheTable();
    // Neither the stock flag nor the selection count is consulted here; a caller that must respect
    // them checks first. Pointers from FindObject to this object dangle afterwards.
    if (handle < table.slots.size())
        table.slots[handle].reset();
}

DWORD LiveCount()
{
    DWORD live = 0;
    for (const std::unique_ptr<Object>& slot : TheTable().slots)
        if (slot && !slot->stock)
            ++live;
    return live;
}

void Hold(HGDIOBJ handle)
{
    if (Object* object = FindObject(handle))
        ++object->selections;
}

void Unhold(HGDIOBJ handle)
{
    if (Object* object = FindObject(handle); object && object->selections > 0)
        --object->selections;
}

namespace {

LOGFONT SystemLogFont()
{
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    std::strcpy(lf.lfFaceName, "System");
    return lf;
}

ObjectBody StockBody(int index)
{
    switch (index) {
    case WHITE_BRUSH:
        return Brush{false, RGB(255, 255, 255)};
    case LTGRAY_BRUSH:
        return Brush{false, RGB(192, 192, 192)};
    case GRAY_BRUSH:
        return Brush{false, RGB(128, 128, 128)};
    case DKGRAY_BRUSH:
        return Brush{false, RGB(64, 64, 64)};
    case BLACK_BRUSH:
        return Brush{false, RGB(0, 0, 0)};
    case NULL_BRUSH:
        return Brush{true, 0};
    case WHITE_PEN:
        return Pen{PS_SOLID, 1, RGB(255, 255, 255)};
    case BLACK_PEN:
        return Pen{PS_SOLID, 1, RGB(0, 0, 0)};
    case NULL_PEN:
        return Pen{PS_NULL, 1, 0};
    default:
        // StockObject screens the index with IsStockIndex first, so only SYSTEM_FONT arrives here.
        return Font{SystemLogFont()};
    }
}

bool IsStockIndex(int index)
{
    return (index >= WHITE_BRUSH && index <= NULL_PEN) || index == SYSTEM_FONT;
}

}  // namespace

HGDIOBJ StockObject(int index)
{
    static std::array<HGDIOBJ, SYSTEM_FONT + 1> handles{};
    if (!IsStockIndex(index))
        return 0;
    // Zero marks an entry not yet created, so a failed AddObject is tried again on the next call.
    if (!handles[index])
        handles[index] = AddObject(StockBody(index), true);
    return handles[index];
}

HBITMAP DefaultBitmap()
{
    static HBITMAP handle = 0;
    if (!handle) {
        Bitmap bitmap;
        bitmap.surface.monochrome = true;
        bitmap.surface.Resize(1, 1, RGB(0, 0, 0));
        // One handle serves every caller, and the stock flag keeps it out of the live count.
        handle = AddObject(std::move(bitmap), true);
    }
    return handle;
}

}  // namespace platform::gdi

DWORD platform::LiveObjectCount()
{
    return gdi::LiveCount();
}
