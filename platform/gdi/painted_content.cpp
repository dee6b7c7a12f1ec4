// PaintedContent.
#include "platform/gdi/painted_content.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// A window holds a few hundred runs at most; past this many, something draws
// without ever clearing, and the oldest go.
constexpr size_t kMostItems = 4096;

// The bounds are half-open, so of two areas that share an edge only one can hold a given middle: a
// box from 10 to 15 has its middle at 12, outside an area ending at 12 and inside one starting
// there.
bool MiddleInside(const RECT& box, const RECT& area)
{
    int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

void PaintedContent::Add(PaintedItem item)
{
    // Cover goes first so that a run redrawn in place replaces its old entry; after the push it
    // could remove the new item too.
    Cover(item.box);
    if (items_.size() >= kMostItems)
        items_.erase(items_.begin());
    item.serial = ++serial_;
    items_.push_back(std::move(item));
}

void PaintedContent::AddText(const RECT& box, std::string text, bool bold)
{
    PaintedItem item;
    item.box = box;
    item.text = std::move(text);
    item.bold = bold;
    Add(std::move(item));
}

void PaintedContent::AddPicture(const RECT& box, std::string name)
{
    PaintedItem item;
    item.box = box;
    item.picture = std::move(name);
    Add(std::move(item));
}

void PaintedContent::Cover(const RECT& area)
{
    auto gone = std::remove_if(items_.begin(), items_.end(),
                               [&](const PaintedItem& i) { return MiddleInside(i.box, area); });
    // A fill that hides no item leaves the serial alone, so readers are not sent to look again for
    // nothing.
    if (gone == items_.end())
        return;
    items_.erase(gone, items_.end());
    ++serial_;
}

void PaintedContent::Move(const RECT& source, int dx, int dy, const RECT& shown)
{
    std::vector<PaintedItem> kept;
    kept.reserve(items_.size());
    bool changed = false;
    for (PaintedItem& i : items_) {
        if (MiddleInside(i.box, source)) {
            changed = true;
            i.box = RECT{i.box.left + dx, i.box.top + dy, i.box.right + dx, i.box.bottom + dy};
            if (!MiddleInside(i.box, shown))
                continue;
        }
        kept.push_back(std::move(i));
    }
    // Survivors keep their drawing order, which Add relies on when it drops the oldest from the
    // front.
    items_ = std::move(kept);
    if (changed)
        ++serial_;
}

void PaintedContent::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    ++serial_;
}

}  // namespace platform
