// How painted items are read: in reading order, the label of a control, and
// the texts that form a table.
#pragma once

#include <vector>

#include "platform/gdi/painted_content.h"

namespace platform {

// The indices of `boxes` in reading order: rows from the top (a box whose
// middle lies above the bottom of the row's first box is on that row), each
// row from the left.
std::vector<size_t> ReadingOrder(const std::vector<RECT>& boxes);

// The text that labels a control at `control`: the nearest text drawn just
// above it (its bottom at most a line above the control's top, overlapping
// it across) or just before it on its row; -1 when none is.
int LabelOf(const std::vector<PaintedItem>& items, const RECT& control);

// Texts in rows and columns: at least two rows of at least three texts each,
// one row under the other, whose texts start at the same columns; with the
// row just above as heads when it has as many texts, each starting at or
// before its column and after the column before.
struct PaintedTable {
    std::vector<size_t> heads;              // indices into the items; may be empty
    std::vector<std::vector<size_t>> rows;  // each of `columns` indices
    size_t columns = 0;
};
std::vector<PaintedTable> FindTables(const std::vector<PaintedItem>& items);

}  // namespace platform
