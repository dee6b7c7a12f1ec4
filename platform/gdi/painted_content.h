// What GDI has drawn into a window's framebuffer that can be told in words:
// each run of text as it was drawn and each picture blitted from a named
// bitmap, where it lies, until something else is drawn over it.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct PaintedItem {
    RECT box{};           // framebuffer coordinates
    std::string text;     // Windows-1252; empty for a picture
    std::string picture;  // the bitmap resource's name, for a picture
    bool bold = false;    // drawn in a font heavier than normal
    unsigned serial = 0;  // the change that drew it
};

class PaintedContent {
public:
    void AddText(const RECT& box, std::string text, bool bold);
    void AddPicture(const RECT& box, std::string name);
    // An opaque fill of `area`: what lay under it is gone. An item is under
    // the fill when the middle of its box is.
    void Cover(const RECT& area);
    // ScrollWindow moved the pixels of `source` by (dx, dy); items that land
    // outside `shown` are gone.
    void Move(const RECT& source, int dx, int dy, const RECT& shown);
    void Clear();

    const std::vector<PaintedItem>& Items() const { return items_; }
    // Grows with every change, so that a reader knows when to look again.
    unsigned Serial() const { return serial_; }

private:
    void Add(PaintedItem item);

    std::vector<PaintedItem> items_;
    unsigned serial_ = 0;
};

}  // namespace platform
