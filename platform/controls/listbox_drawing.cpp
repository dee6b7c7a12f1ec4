// Drawing of the list box: its own items in the highlight colours, or the
// owner's through WM_DRAWITEM, and its scroll bar.
#include <algorithm>
#include <string>

#include "platform/controls/controls_internal.h"
#include "platform/controls/listbox_state.h"

namespace platform::listbox {

namespace {

// Builds the state flags an owner gets in WM_DRAWITEM. The caret item counts as focused only while
// the list has the focus, and a disabled list marks each item it draws as disabled.
UINT ItemState(HWND hwnd, const ListBoxState& st, int index)
{
    UINT flags = 0;
    if (index == st.selected)
        flags |= ODS_SELECTED;
    if (st.focused && index == st.caret)
        flags |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        flags |= ODS_DISABLED;
    return flags;
}

// Draws one item of a list that is not owner-drawn. The opaque text output also paints the item's
// background, so no separate fill is needed and any earlier focus rectangle is wiped out.
void DrawOwnItem(HWND hwnd, HDC hdc, const ListBoxState& st, int index, UINT action)
{
    RECT rc = ItemRect(hwnd, st, index);
    bool focus = st.focused && index == st.caret;
    if (action & (ODA_DRAWENTIRE | ODA_SELECT)) {
        COLORREF oldText = 0;
        COLORREF oldBack = 0;
        bool selected = index == st.selected;
        if (selected) {
            oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            oldBack = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        }
        const std::string& text = st.items[static_cast<size_t>(index)].text;
        ExtTextOut(hdc, rc.left + 2, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, text.c_str(),
                   static_cast<UINT>(text.size()), nullptr);
        // Paint draws several items with the same device context, so the highlight colours must
        // not carry over to the next one.
        if (selected) {
            SetTextColor(hdc, oldText);
            SetBkColor(hdc, oldBack);
        }
        if (focus) {
            DrawFocusRect(hdc, &rc);
        }
    } else if (action & ODA_FOCUS) {
        // DrawFocusRect inverts, so a second call at the same place removes the rectangle. Gaining
        // and losing the focus therefore both end up here.
        DrawFocusRect(hdc, &rc);
    }
}

// The index must be that of an existing item, as it is used on items unchecked. An owner-drawn
// list without a parent draws nothing.
void DrawItem(HWND hwnd, HDC hdc, const ListBoxState& st, int index, UINT action)
{
    if (!OwnerDrawn(st)) {
        DrawOwnItem(hwnd, hdc, st, index, action);
        return;
    }
    HWND parent = GetParent(hwnd);
    if (parent == 0) {
        return;
    }
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = ItemState(hwnd, st, index);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = ItemRect(hwnd, st, index);
    dis.itemData = st.items[static_cast<size_t>(index)].data;
    SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

// A device context of the list with its font and its parent's colours.
class ListDC {
public:
    ListDC(HWND hwnd, const ListBoxState& st) : hwnd_(hwnd), hdc_(GetDC(hwnd))
    {
        // The font and colours set here last until the destructor, so items drawn outside WM_PAINT
        // look as they do in Paint.
        oldFont_ = st.font != 0 ? SelectObject(hdc_, st.font) : 0;
        brush_ = AskControlColors(hwnd, hdc_, CTLCOLOR_LISTBOX, &ownBrush_);
    }
    ~ListDC()
    {
        if (ownBrush_ != 0)
            DeleteObject(ownBrush_);
        // The font goes back before the context is released, so the list's font does not stay
        // selected in it.
        if (oldFont_ != 0)
            SelectObject(hdc_, oldFont_);
        ReleaseDC(hwnd_, hdc_);
    }
    // A copy would release the context and delete the brush twice.
    ListDC(const ListDC&) = delete;
    ListDC& operator=(const ListDC&) = delete;
    HDC Get() const { return hdc_; }

private:
    HWND hwnd_;
    HDC hdc_;
    HGDIOBJ oldFont_ = 0;
    HBRUSH brush_ = 0;
    HBRUSH ownBrush_ = 0;
};

}  // namespace

// Draws an item at once instead of waiting for WM_PAINT. Callers may pass an item that is scrolled
// out of view, such as the old selection in Select; it is turned away before a context is taken.
void DrawItemNow(HWND hwnd, const ListBoxState& st, int index, UINT action)
{
    if (!ItemShown(hwnd, st, index) || !IsWindowVisible(hwnd)) {
        return;
    }
    ListDC dc(hwnd, st);
    DrawItem(hwnd, dc.Get(), st, index, action);
}

// ScrollByBar calls this after its events, so the bar is redrawn even when the top item did not
// change.
void DrawBarNow(HWND hwnd, const ListBoxState& st)
{
    if (!st.barShown || !IsWindowVisible(hwnd)) {
        return;
    }
    HDC hdc = GetDC(hwnd);
    st.bar.Paint(hdc, false);
    ReleaseDC(hwnd, hdc);
}

void Paint(HWND hwnd, const ListBoxState& st)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HGDIOBJ oldFont = st.font != 0 ? SelectObject(hdc, st.font) : 0;
    HBRUSH ownBrush;
    HBRUSH brush = AskControlColors(hwnd, hdc, CTLCOLOR_LISTBOX, &ownBrush);
    RECT client = ClientOf(hwnd);
    // With 5 items, top 3 and room for 4, last is min(5, 7) = 5, so items 3 and 4 are drawn.
    int last = std::min(Count(st), st.top + VisibleCount(hwnd, st));
    for (int i = st.top; i < last; ++i) {
        RECT rc = ItemRect(hwnd, st, i);
        RECT overlap;
        // Items outside the update area are skipped, which spares an owner needless WM_DRAWITEM
        // messages.
        if (IntersectRect(&overlap, &rc, &ps.rcPaint)) {
            DrawItem(hwnd, hdc, st, i, ODA_DRAWENTIRE);
        }
    }
    RECT rest;
    // The empty area below the last item: with top 3, last 5 and items 16 high it starts at 32. It
    // ends at ItemsRight to leave the scroll bar's strip alone.
    SetRect(&rest, 0, (last - st.top) * st.itemHeight, ItemsRight(hwnd, st), client.bottom);
    if (!IsRectEmpty(&rest)) {
        FillRect(hdc, &rest, brush);
    }
    if (st.barShown) {
        st.bar.Paint(hdc, false);
    }
    if (ownBrush != 0) {
        DeleteObject(ownBrush);
    }
    if (oldFont != 0) {
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace platform::listbox
