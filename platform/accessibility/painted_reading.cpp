// Reading painted items.
#include "platform/accessibility/painted_reading.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// How far a label may be from its control, and a column's texts from the
// column's start.
constexpr int kLabelReach = 24;
constexpr int kColumnSlack = 2;

// Rounds toward zero, so a box from 10 to 25 has its middle at 17.
int Middle(int a, int b)
{
    return (a + b) / 2;
}

// Rows of texts (not pictures), each in reading order.
std::vector<std::vector<size_t>> TextRows(const std::vector<PaintedItem>& items)
{
    // Pictures are left out, so a position in `boxes` is not an item's index; `texts` keeps the
    // way back, and the rows hold item indices.
    std::vector<RECT> boxes;
    std::vector<size_t> texts;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].text.empty()) {
            boxes.push_back(items[i].box);
            texts.push_back(i);
        }
    }
    std::vector<std::vector<size_t>> rows;
    int rowBottom = 0;
    for (size_t k : ReadingOrder(boxes)) {
        const RECT& b = boxes[k];
        // With a row bottom of 26, a box from 14 to 30 (middle 22) stays on the row, while one
        // from 20 to 36 (middle 28) starts a new one.
        if (rows.empty() || Middle(b.top, b.bottom) >= rowBottom) {
            rows.emplace_back();
            rowBottom = b.bottom;
        }
        rows.back().push_back(texts[k]);
    }
    return rows;
}

// The size check comes first because the loop indexes both rows with the same `c`.
bool SameColumns(const std::vector<PaintedItem>& items, const std::vector<size_t>& a,
                 const std::vector<size_t>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t c = 0; c < a.size(); ++c)
        if (std::abs(items[a[c]].box.left - items[b[c]].box.left) > kColumnSlack)
            return false;
    return true;
}

// A head may start well to the left of its column, but at most kColumnSlack to the right of it.
// For cells at 10, 60 and 110, heads at 5, 50 and 100 fit; a second head at 63 does not.
bool HeadsOver(const std::vector<PaintedItem>& items, const std::vector<size_t>& heads,
               const std::vector<size_t>& row)
{
    if (heads.size() != row.size())
        return false;
    for (size_t c = 0; c < row.size(); ++c) {
        int cell = items[row[c]].box.left;
        if (items[heads[c]].box.left > cell + kColumnSlack)
            return false;
        // The next head must start beyond this cell, or it would stand over this column too.
        if (c + 1 < heads.size() && items[heads[c + 1]].box.left <= cell)
            return false;
    }
    return true;
}

}  // namespace

std::vector<size_t> ReadingOrder(const std::vector<RECT>& boxes)
{
    std::vector<size_t> byTop(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
        return boxes[a].top != boxes[b].top ? boxes[a].top < boxes[b].top : boxes[a].left < boxes[b].left;
    });
    std::vector<size_t> order;
    size_t rowStart = 0;
    int rowBottom = 0;
    for (size_t i : byTop) {
        const RECT& b = boxes[i];
        if (order.empty() || Middle(b.top, b.bottom) >= rowBottom) {
            // Sorts the row just finished, before rowStart moves past it; for the first box the
            // range is empty.
            std::stable_sort(order.begin() + rowStart, order.end(),
                             [&](size_t x, size_t y) { return boxes[x].left < boxes[y].left; });
            rowStart = order.size();
            rowBottom = b.bottom;
        }
        order.push_back(i);
    }
    // No later box closes the last row, so it is sorted here.
    std::stable_sort(order.begin() + rowStart, order.end(),
                     [&](size_t x, size_t y) { return boxes[x].left < boxes[y].left; });
    return order;
}

int LabelOf(const std::vector<PaintedItem>& items, const RECT& control)
{
    // Starting one past the reach lets the strict comparison below accept a distance of 24 and
    // refuse 25; on a tie the earlier item stays.
    int best = -1, bestDistance = kLabelReach + 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const PaintedItem& item = items[i];
        if (item.text.empty())
            continue;
        const RECT& b = item.box;
        int distance = kLabelReach + 1;
        bool across = b.left < control.right && b.right > control.left;
        bool along = b.top < control.bottom && b.bottom > control.top;
        // A text that overlaps the control fits neither case and keeps the refused distance.
        if (across && b.bottom <= control.top)
            distance = control.top - b.bottom;
        else if (along && b.right <= control.left)
            distance = control.left - b.right;
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<PaintedTable> FindTables(const std::vector<PaintedItem>& items)
{
    std::vector<std::vector<size_t>> rows = TextRows(items);
    std::vector<PaintedTable> tables;
    for (size_t r = 0; r < rows.size();) {
        size_t end = r + 1;
        // Each row is compared with the run's first, not its neighbour, so small shifts cannot add
        // up: starts at 10, 12 and 14 end the run at the third row.
        while (rows[r].size() >= 3 && end < rows.size() && SameColumns(items, rows[r], rows[end]))
            ++end;
        // A lone row is passed over, but can still become the heads of a table starting at the
        // next row.
        if (end - r < 2) {
            ++r;
            continue;
        }
        PaintedTable table;
        table.columns = rows[r].size();
        table.rows.assign(rows.begin() + static_cast<long>(r), rows.begin() + static_cast<long>(end));
        if (r > 0 && HeadsOver(items, rows[r - 1], rows[r]))
            table.heads = rows[r - 1];
        tables.push_back(std::move(table));
        // Resumes after the run, so no row is in the body of two tables.
        r = end;
    }
    return tables;
}

}  // namespace platform
