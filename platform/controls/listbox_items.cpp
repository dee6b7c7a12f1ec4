// The list box's items: adding, reading and emptying them (LB_ADDSTRING,
// LB_GETTEXT, LB_RESETCONTENT, ...), with the index checks that answer LB_ERR.
#include <algorithm>
#include <cstring>

#include "platform/controls/listbox_state.h"

namespace platform::listbox {

namespace {

// Where a new string goes: at the end, or with LBS_SORT before the first
// item that sorts after it.
int InsertionIndex(const ListBoxState& st, const ListItem& item)
{
    if (!(st.style & LBS_SORT) || !KeepsStrings(st)) {
        return Count(st);
    }
    // Only a strictly greater text stops the search, so equal strings keep the order they were
    // added in: "pear" goes after an existing "Pear", as case is ignored.
    auto after = std::find_if(st.items.begin(), st.items.end(), [&](const ListItem& other) {
        return lstrcmpi(other.text.c_str(), item.text.c_str()) > 0;
    });
    return static_cast<int>(after - st.items.begin());
}

}  // namespace

// Adds one item and returns its index. Without strings, lParam itself is the item's value and is
// stored as its data.
LRESULT AddString(HWND hwnd, ListBoxState& st, LPARAM lParam)
{
    ListItem item;
    if (KeepsStrings(st)) {
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        item.text = text != nullptr ? text : "";
    } else {
        item.data = static_cast<DWORD>(lParam);
    }
    int index = InsertionIndex(st, item);
    st.items.insert(st.items.begin() + index, std::move(item));
    // The selection stays on the same item: with item 2 selected, an insertion at 1 makes it 3.
    if (st.selected >= index)
        ++st.selected;
    // The caret moves along too, but not for an item added at the end. The first item of an empty
    // list thus leaves the caret at 0 rather than past the end.
    if (st.caret >= index && index < Count(st) - 1)
        ++st.caret;
    Relayout(hwnd, st);
    // An appended item changes only its own row, while one put in between shifts those after it,
    // so the whole list is repainted.
    if (index == Count(st) - 1) {
        if (ItemShown(hwnd, st, index)) {
            RECT rc = ItemRect(hwnd, st, index);
            InvalidateRect(hwnd, &rc, FALSE);
        }
    } else {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return index;
}

// The message carries no buffer size, so the caller must provide room for the text and its
// terminator, or for a DWORD in a list without strings.
LRESULT GetText(const ListBoxState& st, int index, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    if (!ValidIndex(st, index) || buffer == nullptr) {
        return LB_ERR;
    }
    const ListItem& item = st.items[static_cast<size_t>(index)];
    if (!KeepsStrings(st)) {
        std::memcpy(buffer, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    // The terminator is copied but not counted: "abc" writes 4 bytes and returns 3.
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

LRESULT ResetContent(HWND hwnd, ListBoxState& st)
{
    st.items.clear();
    // Selection, caret and top are reset before Relayout, so that it does not work with indexes of
    // removed items.
    st.selected = -1;
    st.caret = 0;
    st.top = 0;
    Relayout(hwnd, st);
    InvalidateRect(hwnd, nullptr, FALSE);
    return LB_OKAY;
}

// An owner-drawn list without strings holds a DWORD an item.
LRESULT GetTextLength(const ListBoxState& st, int index)
{
    if (!ValidIndex(st, index))
        return LB_ERR;
    return KeepsStrings(st) ? static_cast<LRESULT>(st.items[index].text.size())
                            : static_cast<LRESULT>(sizeof(DWORD));
}

LRESULT SetItemData(ListBoxState& st, int index, LPARAM data)
{
    if (!ValidIndex(st, index))
        return LB_ERR;
    // In a list without strings this is the same value LB_GETTEXT copies out, so setting it
    // replaces the item's content.
    st.items[static_cast<size_t>(index)].data = static_cast<DWORD>(data);
    return LB_OKAY;
}

LRESULT GetItemData(const ListBoxState& st, int index)
{
    if (!ValidIndex(st, index))
        return LB_ERR;
    return static_cast<LRESULT>(st.items[static_cast<size_t>(index)].data);
}

LRESULT GetItemRect(HWND hwnd, const ListBoxState& st, int index, LPARAM lParam)
{
    auto* rect = reinterpret_cast<LPRECT>(lParam);
    // The index only has to exist; whether the item is scrolled into view is not checked.
    if (!ValidIndex(st, index) || rect == nullptr)
        return LB_ERR;
    *rect = ItemRect(hwnd, st, index);
    return LB_OKAY;
}

}  // namespace platform::listbox
