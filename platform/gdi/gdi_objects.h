// The table of GDI objects behind 16-bit handles: pens, brushes, fonts,
// bitmaps, icons and device contexts share one handle space.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/device_context.h"
#include "platform/surface.h"

namespace platform {
class MappedFont;
}

namespace platform::gdi {

struct Pen {
    int style;
    int width;
    COLORREF color;
};

struct Brush {
    bool hollow;
    COLORREF color;
};

struct Font {
    LOGFONT logFont;
    // The face the mapper found for it, looked up on first use: every text
    // call needs it, and the mapper keeps its faces for the process.
    const platform::MappedFont* mapped = nullptr;
};

struct Bitmap {
    Surface surface;
    std::string resourceName;  // loaded by LoadBitmap: the resource it came from
    HDC selectedInto = 0;
};

struct Icon {
    Surface colour;
    std::vector<uint8_t> mask;  // width * height bytes, 1 where the background shows
};

using ObjectBody = std::variant<Pen, Brush, Font, Bitmap, Icon, DeviceContext>;

struct Object {
    ObjectBody body;
    bool stock = false;
    int selections = 0;  // how many device contexts hold it
};

// Stores an object and returns its handle, or 0 when every handle is in use.
HANDLE AddObject(ObjectBody body, bool stock = false);
Object* FindObject(HANDLE handle);
// Objects stored and not removed, stock ones left out.
DWORD LiveCount();
void RemoveObject(HANDLE handle);

// Counts a selection of the object into a device context, and its end; an
// object held by a context cannot be deleted.
void Hold(HGDIOBJ handle);
void Unhold(HGDIOBJ handle);

template <class T>
T* Find(HANDLE handle)
{
    Object* object = FindObject(handle);
    return object ? std::get_if<T>(&object->body) : nullptr;
}

// The stock object of an index of GetStockObject, 0 for an unknown index.
HGDIOBJ StockObject(int index);
// The 1 x 1 monochrome bitmap that a fresh memory context holds.
HBITMAP DefaultBitmap();

}  // namespace platform::gdi
