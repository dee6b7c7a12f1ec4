// Rectangle arithmetic: right and bottom edges are outside, empty results are
// reported and zeroed.
#include <gtest/gtest.h>

#include "platform/win16.h"

namespace {

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(IntersectRect, GivesTheOverlapOrAnEmptyRectangle)
{
    struct Case {
        RECT a, b;
        BOOL overlaps;
        RECT expected;
    };
    // The last row's first rectangle has no width (left 0, right 0), so it is empty even though it
    // lies on the other's left edge.
    const Case table[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},  // edges only touch
        {{0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}},
        {{0, 0, 0, 10}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : table) {
        // Starting from nines shows that the result is written even on FALSE; a call that left
        // `out` alone would fail the zero comparison.
        RECT out{9, 9, 9, 9};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.overlaps);
        EXPECT_TRUE(Same(out, c.expected));
    }
}

TEST(UnionRect, IgnoresEmptyRectangles)
{
    // `empty` is five rows high but has left == right, and one missing dimension is enough to make
    // it empty.
    RECT a{1, 1, 3, 3}, b{5, 0, 6, 2}, empty{4, 4, 4, 9}, out{};
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, RECT{1, 0, 6, 3}));
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    // Had `empty` been counted, left would be 4 and bottom 9 instead of 5 and 2.
    EXPECT_TRUE(Same(out, b));
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(PtInRect, ExcludesTheRightColumnAndBottomRow)
{
    RECT r{2, 2, 5, 4};
    EXPECT_TRUE(PtInRect(&r, POINT{2, 2}));
    // With right 5 and bottom 4, (4, 3) is the last point inside.
    EXPECT_TRUE(PtInRect(&r, POINT{4, 3}));
    EXPECT_FALSE(PtInRect(&r, POINT{5, 3}));
    EXPECT_FALSE(PtInRect(&r, POINT{4, 4}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

}  // namespace
