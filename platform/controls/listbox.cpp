// The LISTBOX control: a single-selection list of items of fixed height, in
// the order they are added (sorted with LBS_SORT), drawn here with the system
// highlight colours or, with LBS_OWNERDRAWFIXED, by the parent on
// WM_DRAWITEM. It keeps its height to whole items and shows its own vertical
// scroll bar (WS_VSCROLL) when the items do not all fit. This file holds the
// selection, scrolling and messages; listbox_input.cpp the keys and the mouse.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/controls/listbox_state.h"

namespace platform {

namespace listbox {

void SetTop(HWND hwnd, ListBoxState& st, int top)
{
    top = std::clamp(top, 0, MaxTop(hwnd, st));
    if (top != st.top) {
        st.top = top;
        st.bar.SetPos(top);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Selects index (-1 for none), moving the caret with it and scrolling it into
// view; only the items whose look changes are drawn again.
void Select(HWND hwnd, ListBoxState& st, int index)
{
    int oldSelected = st.selected;
    int oldCaret = st.caret;
    st.selected = index;
    if (index >= 0) {
        st.caret = index;
    }
    if (index >= 0 && !ItemShown(hwnd, st, index)) {
        int visible = VisibleCount(hwnd, st);
        SetTop(hwnd, st, index < st.top ? index : index - visible + 1);
        return;
    }
    if (st.focused && oldCaret != st.caret && oldCaret != oldSelected) {
        DrawItemNow(hwnd, st, oldCaret, ODA_FOCUS);
    }
    if (oldSelected != index) {
        DrawItemNow(hwnd, st, oldSelected, ODA_SELECT);
        DrawItemNow(hwnd, st, index, ODA_SELECT);
    }
}

void Notify(HWND hwnd, const ListBoxState& st, WORD code)
{
    if (st.style & LBS_NOTIFY) {
        NotifyParent(hwnd, code);
    }
}

void Scroll(HWND hwnd, ListBoxState& st, int code, int pos)
{
    int visible = VisibleCount(hwnd, st);
    switch (code) {
    case SB_LINEUP:
        SetTop(hwnd, st, st.top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(hwnd, st, st.top + 1);
        break;
    case SB_PAGEUP:
        SetTop(hwnd, st, st.top - visible);
        break;
    case SB_PAGEDOWN:
        SetTop(hwnd, st, st.top + visible);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTop(hwnd, st, pos);
        break;
    case SB_TOP:
        SetTop(hwnd, st, 0);
        break;
    case SB_BOTTOM:
        SetTop(hwnd, st, MaxTop(hwnd, st));
        break;
    default:
        break;
    }
}

void ScrollByBar(HWND hwnd, ListBoxState& st, const ScrollEvents& events)
{
    for (int i = 0; i < events.count; ++i) {
        Scroll(hwnd, st, events.items[i].code, events.items[i].pos);
    }
    DrawBarNow(hwnd, st);
}

}  // namespace listbox

using namespace listbox;

namespace {

// Takes the item height (from the parent, once, for an owner-drawn list; from
// the font otherwise) and rounds the height down to whole items.
LRESULT Create(HWND hwnd, ListBoxState& created, const CREATESTRUCT* cs)
{
    created.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (cs != nullptr) {
        created.askedX = cs->x;
        created.askedY = cs->y;
        created.askedWidth = cs->cx;
        created.askedHeight = cs->cy;
    }
    int itemHeight = FontHeight(hwnd, 0);
    HWND parent = GetParent(hwnd);
    if (OwnerDrawn(created) && parent != 0) {
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        mis.itemWidth = static_cast<UINT>(ClientOf(hwnd).right);
        mis.itemHeight = static_cast<UINT>(itemHeight);
        SendMessage(parent, WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
        itemHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
    }
    ListBoxState* st = Lists().Find(hwnd);
    if (st == nullptr) {
        return -1;
    }
    st->itemHeight = itemHeight;
    FitHeightToItems(hwnd, *st);
    Relayout(hwnd, *st);
    return 0;
}

LRESULT Resize(HWND hwnd, ListBoxState& st)
{
    Relayout(hwnd, st);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT PaintAll(HWND hwnd, const ListBoxState& st)
{
    Paint(hwnd, st);
    return 0;
}

LRESULT Enable(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// An owner-drawn list keeps the item height its parent gave.
LRESULT SetFont(HWND hwnd, ListBoxState& st, WPARAM font, LPARAM redraw)
{
    st.font = static_cast<HFONT>(font);
    if (!OwnerDrawn(st)) {
        st.itemHeight = FontHeight(hwnd, st.font);
        FitHeightToItems(hwnd, st);
        Relayout(hwnd, st);
    }
    if (LOWORD(redraw)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT ShowFocus(HWND hwnd, ListBoxState& st, bool focused)
{
    st.focused = focused;
    DrawItemNow(hwnd, st, st.caret, ODA_FOCUS);
    return 0;
}

LRESULT ScrollMessage(HWND hwnd, ListBoxState& st, WPARAM code, LPARAM lParam)
{
    Scroll(hwnd, st, code, static_cast<int16_t>(LOWORD(lParam)));
    return 0;
}

// An index out of range clears the selection and answers LB_ERR.
LRESULT SetCurSel(HWND hwnd, ListBoxState& st, int index)
{
    if (!ValidIndex(st, index)) {
        if (st.selected >= 0) {
            Select(hwnd, st, -1);
        }
        return LB_ERR;
    }
    Select(hwnd, st, index);
    return index;
}

LRESULT GetCurSel(const ListBoxState& st)
{
    return st.selected >= 0 ? st.selected : LB_ERR;
}

LRESULT SetTopIndex(HWND hwnd, ListBoxState& st, int index)
{
    if (!ValidIndex(st, index))
        return LB_ERR;
    SetTop(hwnd, st, index);
    return LB_OKAY;
}

// The index of the LB_ messages comes signed in wParam.
LRESULT HandleMessage(HWND hwnd, ListBoxState& st, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int16_t>(wParam);
    switch (message) {
    case WM_SIZE:
        return Resize(hwnd, st);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return PaintAll(hwnd, st);
    case WM_ENABLE:
        return Enable(hwnd);
    case WM_SETFONT:
        return SetFont(hwnd, st, wParam, lParam);
    case WM_GETFONT:
        return st.font;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        return ShowFocus(hwnd, st, true);
    case WM_KILLFOCUS:
        return ShowFocus(hwnd, st, false);
    case WM_KEYDOWN:
        return Key(hwnd, st, wParam, lParam);
    case WM_CHAR:
        return Character(hwnd, st, wParam, lParam);
    case WM_MOUSEWHEEL:
        return Wheel(hwnd, st, wParam);
    case WM_VSCROLL:
        return ScrollMessage(hwnd, st, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, &st, message, lParam);
    case WM_TIMER:
        return Timer(hwnd, st, wParam, lParam);
    case WM_MOUSEMOVE:
        return MouseMove(hwnd, st, lParam);
    case WM_LBUTTONUP:
        return MouseUp(hwnd, st);
    case LB_ADDSTRING:
        return AddString(hwnd, st, lParam);
    case LB_RESETCONTENT:
        return ResetContent(hwnd, st);
    case LB_SETCURSEL:
        return SetCurSel(hwnd, st, index);
    case LB_GETCURSEL:
        return GetCurSel(st);
    case LB_GETTEXT:
        return GetText(st, index, lParam);
    case LB_GETTEXTLEN:
        return GetTextLength(st, index);
    case LB_GETCOUNT:
        return Count(st);
    case LB_SETITEMDATA:
        return SetItemData(st, index, lParam);
    case LB_GETITEMDATA:
        return GetItemData(st, index);
    case LB_GETTOPINDEX:
        return st.top;
    case LB_SETTOPINDEX:
        return SetTopIndex(hwnd, st, index);
    case LB_GETITEMHEIGHT:
        return st.itemHeight;
    case LB_GETITEMRECT:
        return GetItemRect(hwnd, st, index, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl(Lists(), Create, HandleMessage, hwnd, message, wParam, lParam);
}

}  // namespace platform
