// A set of pixels as non-overlapping rectangles: update regions and clipping.
#pragma once

#include <vector>

#include "types.h"

namespace platform {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    void Add(const RECT& rect);  // union
    void Subtract(const RECT& rect);
    void Intersect(const RECT& rect);
    void Offset(int dx, int dy);
    void Clear() { rects_.clear(); }

    bool Empty() const { return rects_.empty(); }
    bool Contains(int x, int y) const;
    RECT Bounds() const;  // empty rectangle when the region is empty
    const std::vector<RECT>& Rects() const { return rects_; }

private:
    std::vector<RECT> rects_;  // disjoint, none empty
};

}  // namespace platform
