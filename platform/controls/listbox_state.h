// What the list box's files share: the state of one list, its geometry and
// its drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/controls_internal.h"
#include "platform/controls/vertical_scroll_bar.h"
#include "platform/win16.h"

namespace platform::listbox {

struct ListItem {
    std::string text;
    DWORD data = 0;
};

struct ListBoxState {
    DWORD style = 0;
    std::vector<ListItem> items;
    int selected = -1;  // LB_ERR when none
    int caret = 0;      // the item that shows the focus
    int top = 0;
    int itemHeight = 1;
    HFONT font = 0;
    bool focused = false;
    bool mouseDown = false;
    bool barTracking = false;
    bool barShown = false;
    VerticalScrollBar bar;
    // The place and size asked at creation; the height is kept to whole items.
    int askedX = 0;
    int askedY = 0;
    int askedWidth = 0;
    int askedHeight = 0;
};

// The states of the list box windows.
ControlStates<ListBoxState>& Lists();

inline bool OwnerDrawn(const ListBoxState& st)
{
    return (st.style & LBS_OWNERDRAWFIXED) != 0;
}
inline bool KeepsStrings(const ListBoxState& st)
{
    return !OwnerDrawn(st) || (st.style & LBS_HASSTRINGS) != 0;
}
inline int Count(const ListBoxState& st)
{
    return static_cast<int>(st.items.size());
}
inline bool ValidIndex(const ListBoxState& st, int i)
{
    return i >= 0 && i < Count(st);
}

RECT ClientOf(HWND hwnd);
// Whole items that fit; at least one, so that scrolling and paging move.
int VisibleCount(HWND hwnd, const ListBoxState& st);
int MaxTop(HWND hwnd, const ListBoxState& st);
// The items' area ends where the scroll bar begins.
int ItemsRight(HWND hwnd, const ListBoxState& st);
RECT ItemRect(HWND hwnd, const ListBoxState& st, int index);
bool ItemShown(HWND hwnd, const ListBoxState& st, int index);
int FontHeight(HWND hwnd, HFONT font);
// Shows or hides the scroll bar for the item count and places it on the right.
void Relayout(HWND hwnd, ListBoxState& st);
// Rounds the height down to whole items, as asked at creation.
void FitHeightToItems(HWND hwnd, ListBoxState& st);

// Draws one item at once, as `action` says, when it is shown.
void DrawItemNow(HWND hwnd, const ListBoxState& st, int index, UINT action);
void DrawBarNow(HWND hwnd, const ListBoxState& st);
void Paint(HWND hwnd, const ListBoxState& st);

// Selection and scrolling (listbox.cpp); Notify tells the parent when the
// list has LBS_NOTIFY.
void SetTop(HWND hwnd, ListBoxState& st, int top);
void Select(HWND hwnd, ListBoxState& st, int index);
void Notify(HWND hwnd, const ListBoxState& st, WORD code);
void Scroll(HWND hwnd, ListBoxState& st, int code, int pos);
void ScrollByBar(HWND hwnd, ListBoxState& st, const ScrollEvents& events);

// The keys and the mouse (listbox_input.cpp). A press or a double click sends messages out
// (focus, notifications): the list may be gone after it.
LRESULT Key(HWND hwnd, ListBoxState& st, WPARAM key, LPARAM lParam);
LRESULT Character(HWND hwnd, ListBoxState& st, WPARAM character, LPARAM lParam);
LRESULT Wheel(HWND hwnd, ListBoxState& st, WPARAM wParam);
LRESULT MouseDown(HWND hwnd, ListBoxState* st, UINT message, LPARAM lParam);
LRESULT Timer(HWND hwnd, ListBoxState& st, WPARAM id, LPARAM lParam);
LRESULT MouseMove(HWND hwnd, ListBoxState& st, LPARAM lParam);
LRESULT MouseUp(HWND hwnd, ListBoxState& st);

// The item messages; an index out of range answers LB_ERR.
LRESULT AddString(HWND hwnd, ListBoxState& st, LPARAM lParam);
LRESULT GetText(const ListBoxState& st, int index, LPARAM lParam);
LRESULT ResetContent(HWND hwnd, ListBoxState& st);
LRESULT GetTextLength(const ListBoxState& st, int index);
LRESULT SetItemData(ListBoxState& st, int index, LPARAM data);
LRESULT GetItemData(const ListBoxState& st, int index);
LRESULT GetItemRect(HWND hwnd, const ListBoxState& st, int index, LPARAM lParam);

}  // namespace platform::listbox
