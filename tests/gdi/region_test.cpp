// Regions against a pixel-grid model: every operation must cover exactly the
// pixels the model says, with disjoint, non-empty rectangles.
#include <gtest/gtest.h>

#include <random>

#include "platform/region.h"

namespace {

constexpr int kSide = 24;

// The reference model: one flag per pixel, updated by loops simple enough to check by eye.
// Rectangles are half-open, so right and bottom are not covered.
struct Grid {
    bool cell[kSide][kSide] = {};

    void Set(const RECT& r, bool on)
    {
        // Clamping keeps the writes inside the array, and an empty or inverted rectangle runs no
        // loop at all.
        for (int y = std::max(0, r.top); y < std::min(kSide, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(kSide, r.right); ++x)
                cell[y][x] = on;
    }
    // An empty or inverted rectangle clears the whole grid, because no cell can lie inside it.
    // That is the intersection with nothing.
    void Keep(const RECT& r)
    {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
                    cell[y][x] = false;
    }
};

// Rectangles are first checked among themselves, then against the grid. Since they are disjoint
// and each grid cell agrees, equal areas also prove that no rectangle reaches outside the grid,
// where Contains is not asked.
void ExpectMatches(const platform::Region& region, const Grid& grid)
{
    long area = 0;
    const auto& rects = region.Rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& a = rects[i];
        ASSERT_LT(a.left, a.right);
        ASSERT_LT(a.top, a.bottom);
        area += static_cast<long>(a.right - a.left) * (a.bottom - a.top);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const RECT& b = rects[j];
            ASSERT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
        }
    }
    long cells = 0;
    // Starts inside out, so the first set cell replaces all four edges.
    RECT bounds{kSide, kSide, 0, 0};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            ASSERT_EQ(region.Contains(x, y), grid.cell[y][x]) << x << "," << y;
            if (grid.cell[y][x]) {
                ++cells;
                bounds = RECT{std::min(bounds.left, x), std::min(bounds.top, y),
                              std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
    ASSERT_EQ(area, cells);
    RECT got = region.Bounds();
    if (cells == 0) {
        EXPECT_TRUE(region.Empty());
        EXPECT_EQ(got.right - got.left, 0);
    } else {
        EXPECT_EQ(got.left, bounds.left);
        EXPECT_EQ(got.top, bounds.top);
        EXPECT_EQ(got.right, bounds.right);
        EXPECT_EQ(got.bottom, bounds.bottom);
    }
}

TEST(Region, RandomUnionsDifferencesAndIntersectionsMatchAPixelModel)
{
    std::mt19937 random(12345);
    // The range is 0 to 24 inclusive because right and bottom are exclusive. Corners are not
    // sorted, so inverted rectangles turn up often.
    auto coordinate = [&] { return static_cast<int>(random() % (kSide + 1)); };
    for (int round = 0; round < 40; ++round) {
        platform::Region region;
        Grid grid;
        for (int step = 0; step < 30; ++step) {
            RECT r{coordinate(), coordinate(), coordinate(), coordinate()};
            switch (random() % 5) {
            case 0:
            case 1:
                region.Add(r);
                grid.Set(r, true);
                break;
            case 2:
            case 3:
                region.Subtract(r);
                grid.Set(r, false);
                break;
            default:
                // Intersecting happens in about one step of twenty, since it can wipe out most of
                // a region and leave the later steps little to work on.
                if (random() % 4 == 0) {
                    region.Intersect(r);
                    grid.Keep(r);
                }
                break;
            }
            // A failed ASSERT in the helper only leaves the helper. This wrapper ends the test at
            // the first bad step.
            ASSERT_NO_FATAL_FAILURE(ExpectMatches(region, grid)) << round << "/" << step;
        }
    }
}

TEST(Region, OffsetMovesEveryPixel)
{
    platform::Region region(RECT{1, 1, 4, 3});
    region.Add(RECT{6, 0, 8, 2});
    region.Offset(2, 3);
    Grid grid;
    grid.Set(RECT{3, 4, 6, 6}, true);
    grid.Set(RECT{8, 3, 10, 5}, true);
    ExpectMatches(region, grid);
}

TEST(Region, IgnoresEmptyAndInvertedRectangles)
{
    platform::Region region(RECT{5, 5, 5, 9});
    EXPECT_TRUE(region.Empty());
    region.Add(RECT{4, 4, 2, 8});
    EXPECT_TRUE(region.Empty());
    region.Add(RECT{0, 0, 3, 3});
    // Sorting these corners would give exactly the square just added and erase it. Taken as empty,
    // the rectangle removes nothing.
    region.Subtract(RECT{3, 3, 0, 0});
    EXPECT_EQ(region.Rects().size(), 1u);
    region.Clear();
    EXPECT_TRUE(region.Empty());
}

}  // namespace
