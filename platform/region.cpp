/*
 * Keeps a set of pixels as a list of disjoint, non-empty rectangles with exclusive right and
 * bottom edges. Add and Subtract both rest on AppendDifference, which cuts one rectangle around
 * another; Intersect clips each rectangle by itself. The changed lists are built aside and then
 * swapped in, so no loop alters the list it walks.
 */
#include "region.h"

#include <algorithm>

namespace platform {

namespace {

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Appends the parts of `piece` that lie outside `hole` (at most four bands).
void AppendDifference(const RECT& piece, const RECT& hole, std::vector<RECT>& out)
{
    if (!Overlaps(piece, hole)) {
        out.push_back(piece);
        return;
    }
    // The bands above and below take the piece's full width; those at the sides only the rows
    // shared with the hole, so no two overlap. Piece {0,0,10,10} with hole {3,2,6,5} gives
    // {0,0,10,2}, {0,5,10,10}, {0,2,3,5} and {6,2,10,5}.
    if (hole.top > piece.top)
        out.push_back({piece.left, piece.top, piece.right, hole.top});
    if (hole.bottom < piece.bottom)
        out.push_back({piece.left, hole.bottom, piece.right, piece.bottom});
    int top = std::max(piece.top, hole.top);
    int bottom = std::min(piece.bottom, hole.bottom);
    if (hole.left > piece.left)
        out.push_back({piece.left, top, hole.left, bottom});
    if (hole.right < piece.right)
        out.push_back({hole.right, top, piece.right, bottom});
}

}  // namespace

Region::Region(const RECT& rect)
{
    if (!IsEmpty(rect))
        rects_.push_back(rect);
}

void Region::Add(const RECT& rect)
{
    if (IsEmpty(rect))
        return;
    // Keep the rectangles disjoint: only the parts of `rect` not yet covered are added.
    std::vector<RECT> pieces{rect};
    // Each pass cuts what is left of `rect` by one more existing rectangle; nothing left means it
    // was covered already.
    for (const RECT& existing : rects_) {
        std::vector<RECT> next;
        for (const RECT& piece : pieces)
            AppendDifference(piece, existing, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Subtract(const RECT& rect)
{
    if (IsEmpty(rect))
        return;
    std::vector<RECT> next;
    next.reserve(rects_.size());
    for (const RECT& piece : rects_)
        AppendDifference(piece, rect, next);
    rects_.swap(next);
}

void Region::Intersect(const RECT& rect)
{
    std::vector<RECT> next;
    for (const RECT& r : rects_) {
        // Without overlap the cut comes out empty or inverted and is dropped, so an empty `rect`
        // empties the region.
        RECT cut{std::max(r.left, rect.left), std::max(r.top, rect.top), std::min(r.right, rect.right),
                 std::min(r.bottom, rect.bottom)};
        if (!IsEmpty(cut))
            next.push_back(cut);
    }
    rects_.swap(next);
}

void Region::Offset(int dx, int dy)
{
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::Contains(int x, int y) const
{
    return std::any_of(rects_.begin(), rects_.end(), [x, y](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

RECT Region::Bounds() const
{
    if (rects_.empty())
        return RECT{0, 0, 0, 0};
    // Starting from {0,0,0,0} instead would wrongly draw the origin into the bounds.
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

}  // namespace platform
