// Geometry of the list box: whole items, the top item, its own scroll bar.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/controls/listbox_state.h"

namespace platform::listbox {

ControlStates<ListBoxState>& Lists()
{
    // Built on the first call and shared from then on, so each caller works on the same table of
    // list states.
    static ControlStates<ListBoxState> lists;
    return lists;
}

RECT ClientOf(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client;
}

int VisibleCount(HWND hwnd, const ListBoxState& st)
{
    // The division drops a partly visible row: a client 100 high with items of 16 counts 6. The
    // item height must not be 0.
    return std::max(1, ClientOf(hwnd).bottom / st.itemHeight);
}

int MaxTop(HWND hwnd, const ListBoxState& st)
{
    // With 10 items and 6 visible the last top is 4; a list that fits entirely gives 0.
    return std::max(0, Count(st) - VisibleCount(hwnd, st));
}

int ItemsRight(HWND hwnd, const ListBoxState& st)
{
    return st.barShown ? st.bar.Frame().left : ClientOf(hwnd).right;
}

RECT ItemRect(HWND hwnd, const ListBoxState& st, int index)
{
    RECT rc;
    // Items above the top one get a negative row: with top 5 and height 16, item 7 starts at 32
    // and item 4 at -16.
    int top = (index - st.top) * st.itemHeight;
    SetRect(&rc, 0, top, ItemsRight(hwnd, st), top + st.itemHeight);
    return rc;
}

bool ItemShown(HWND hwnd, const ListBoxState& st, int index)
{
    return ValidIndex(st, index) && index >= st.top && index < st.top + VisibleCount(hwnd, st);
}

int FontHeight(HWND hwnd, HFONT font)
{
    HDC hdc = GetDC(hwnd);
    // Without a font the one already in the DC is measured, and there is nothing to restore.
    HGDIOBJ old = font != 0 ? SelectObject(hdc, font) : 0;
    TEXTMETRIC tm = {};
    GetTextMetrics(hdc, &tm);
    if (old != 0) {
        SelectObject(hdc, old);
    }
    ReleaseDC(hwnd, hdc);
    return std::max(1, tm.tmHeight);
}

// Shows or hides the scroll bar for the item count and places it on the
// right; inside a border the bar's outline lies on the border.
void Relayout(HWND hwnd, ListBoxState& st)
{
    RECT client = ClientOf(hwnd);
    bool shown = (st.style & WS_VSCROLL) && Count(st) > VisibleCount(hwnd, st);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    if (width <= 0) {
        width = 17;
    }
    RECT frame;
    if (st.style & WS_BORDER) {
        // For a client 100 wide and a bar 17 wide the frame runs from 84 to 101, so its last
        // column falls just outside the client area.
        SetRect(&frame, client.right - width + 1, -1, client.right + 1, client.bottom + 1);
    } else {
        SetRect(&frame, client.right - width, 0, client.right, client.bottom);
    }
    st.bar.SetFrame(frame);
    // The top is brought back into range first, as items may have gone; the range is set before
    // the position because SetPos clamps to it.
    st.top = std::clamp(st.top, 0, MaxTop(hwnd, st));
    st.bar.SetRange(0, MaxTop(hwnd, st));
    st.bar.SetPos(st.top);
    if (shown != st.barShown) {
        st.barShown = shown;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void FitHeightToItems(HWND hwnd, ListBoxState& st)
{
    int border = (st.style & WS_BORDER) ? 2 : 0;
    int asked = st.askedHeight - border;
    int whole = asked / st.itemHeight * st.itemHeight;
    // A height below one item is left alone, and one that already fits needs no move.
    if (whole <= 0 || whole == ClientOf(hwnd).bottom) {
        return;
    }
    // With a border, 100 asked and items of 16: 98 inside, 96 whole, 98 outside.
    MoveWindow(hwnd, st.askedX, st.askedY, st.askedWidth, whole + border, FALSE);
}

}  // namespace platform::listbox
