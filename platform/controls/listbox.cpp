// The LISTBOX control: a single-selection list of items of fixed height, in
// the order they are added (sorted with LBS_SORT), drawn here with the system
// highlight colours or, with LBS_OWNERDRAWFIXED, by the parent on
// WM_DRAWITEM. It keeps its height to whole items and shows its own vertical
// scroll bar (WS_VSCROLL) when the items do not all fit. This file holds the
// selection, scrolling, input and messages.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/controls/listbox_state.h"

namespace platform {

using namespace listbox;

namespace {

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

// The item under a client point, or -1.
int ItemAt(HWND hwnd, const ListBoxState& st, POINT pt)
{
    if (pt.x < 0 || pt.x >= ItemsRight(hwnd, st) || pt.y < 0) {
        return -1;
    }
    int index = st.top + pt.y / st.itemHeight;
    return ItemShown(hwnd, st, index) ? index : -1;
}

// The item a navigation key moves the selection to; the list is not empty.
int KeyTarget(HWND hwnd, const ListBoxState& st, WPARAM key)
{
    int current = st.selected >= 0 ? st.selected : std::clamp(st.caret, 0, Count(st) - 1);
    bool none = st.selected < 0;
    int page = std::max(1, VisibleCount(hwnd, st) - 1);
    int target;
    switch (key) {
    case VK_UP:
        target = none ? current : current - 1;
        break;
    case VK_DOWN:
        target = none ? current : current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count(st) - 1;
        break;
    default:
        target = current;
        break;
    }
    return std::clamp(target, 0, Count(st) - 1);
}

// Selects the item under the mouse while the button is held, scrolling when
// the mouse is above or below the list.
void TrackMouse(HWND hwnd, ListBoxState& st, POINT pt)
{
    if (Count(st) == 0) {
        return;
    }
    int target;
    int visible = VisibleCount(hwnd, st);
    if (pt.y < 0) {
        target = st.top - 1;
    } else if (pt.y >= visible * st.itemHeight) {
        target = st.top + visible;
    } else {
        target = st.top + pt.y / st.itemHeight;
    }
    target = std::clamp(target, 0, Count(st) - 1);
    if (target != st.selected) {
        Select(hwnd, st, target);
        Notify(hwnd, st, LBN_SELCHANGE);
    }
}

bool InBar(const ListBoxState& st, POINT pt)
{
    return st.barShown && pt.x >= st.bar.Frame().left;
}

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

// Moves the selection by a navigation key; false for any other key.
bool KeyDown(HWND hwnd, ListBoxState& st, WPARAM key)
{
    if (key != VK_UP && key != VK_DOWN && key != VK_PRIOR && key != VK_NEXT && key != VK_HOME &&
        key != VK_END) {
        return false;
    }
    if (Count(st) == 0) {
        return true;
    }
    int target = KeyTarget(hwnd, st, key);
    if (target != st.selected) {
        Select(hwnd, st, target);
        Notify(hwnd, st, LBN_SELCHANGE);
    } else if (!ItemShown(hwnd, st, target)) {
        Select(hwnd, st, target);
    }
    return true;
}

// A typed character selects the next item, after the current one and round
// to the start, whose text begins with it (letter case aside).
bool TypeAhead(HWND hwnd, ListBoxState& st, WPARAM character)
{
    if (!KeepsStrings(st) || Count(st) == 0 || character < ' ') {
        return false;
    }
    char typed[2] = {static_cast<char>(character), '\0'};
    int start = st.selected >= 0 ? st.selected : st.caret;
    for (int step = 1; step <= Count(st); ++step) {
        int index = (start + step) % Count(st);
        const std::string& text = st.items[static_cast<size_t>(index)].text;
        char first[2] = {text.empty() ? '\0' : text[0], '\0'};
        if (lstrcmpi(first, typed) == 0) {
            if (index != st.selected) {
                Select(hwnd, st, index);
                Notify(hwnd, st, LBN_SELCHANGE);
            }
            return true;
        }
    }
    return true;
}

// The wheel's delta comes as a signed count in wParam; 120 per notch, three
// items per notch.
LRESULT Wheel(HWND hwnd, ListBoxState& st, WPARAM wParam)
{
    int delta = static_cast<int16_t>(wParam);
    int notches = delta / WHEEL_DELTA;
    if (notches == 0 && delta != 0) {
        notches = delta > 0 ? 1 : -1;
    }
    SetTop(hwnd, st, st.top - 3 * notches);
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

LRESULT Key(HWND hwnd, ListBoxState& st, WPARAM key, LPARAM lParam)
{
    return KeyDown(hwnd, st, key) ? 0 : DefWindowProc(hwnd, WM_KEYDOWN, key, lParam);
}

LRESULT Character(HWND hwnd, ListBoxState& st, WPARAM character, LPARAM lParam)
{
    return TypeAhead(hwnd, st, character) ? 0 : DefWindowProc(hwnd, WM_CHAR, character, lParam);
}

LRESULT ScrollMessage(HWND hwnd, ListBoxState& st, WPARAM code, LPARAM lParam)
{
    Scroll(hwnd, st, code, static_cast<int16_t>(LOWORD(lParam)));
    return 0;
}

LRESULT PressBar(HWND hwnd, ListBoxState& st, POINT pt)
{
    ScrollEvents events = st.bar.Press(hwnd, pt);
    if (st.bar.Tracking()) {
        st.barTracking = true;
        SetCapture(hwnd);
    }
    ScrollByBar(hwnd, st, events);
    return 0;
}

// A press selects the item under the mouse and follows it while the button
// is held; a double click selects it and reports LBN_DBLCLK. Taking the focus
// and notifying send messages out: the list may be gone after either.
LRESULT MouseDown(HWND hwnd, ListBoxState* st, UINT message, LPARAM lParam)
{
    POINT pt = MousePoint(lParam);
    if (InBar(*st, pt)) {
        return PressBar(hwnd, *st, pt);
    }
    if (!st->focused) {
        SetFocus(hwnd);
        st = Lists().Find(hwnd);
        if (st == nullptr) {
            return 0;
        }
    }
    int item = ItemAt(hwnd, *st, pt);
    if (message == WM_LBUTTONDOWN) {
        st->mouseDown = true;
        SetCapture(hwnd);
        if (item >= 0) {
            Select(hwnd, *st, item);
            Notify(hwnd, *st, LBN_SELCHANGE);
        }
        return 0;
    }
    if (item < 0) {
        return 0;
    }
    if (item != st->selected) {
        Select(hwnd, *st, item);
        Notify(hwnd, *st, LBN_SELCHANGE);
        st = Lists().Find(hwnd);
        if (st == nullptr) {
            return 0;
        }
    }
    Notify(hwnd, *st, LBN_DBLCLK);
    return 0;
}

LRESULT Timer(HWND hwnd, ListBoxState& st, WPARAM id, LPARAM lParam)
{
    if (id != VerticalScrollBar::kRepeatTimer) {
        return DefWindowProc(hwnd, WM_TIMER, id, lParam);
    }
    ScrollByBar(hwnd, st, st.bar.Tick(hwnd));
    return 0;
}

LRESULT MouseMove(HWND hwnd, ListBoxState& st, LPARAM lParam)
{
    if (st.barTracking) {
        ScrollByBar(hwnd, st, st.bar.Move(MousePoint(lParam)));
    } else if (st.mouseDown) {
        TrackMouse(hwnd, st, MousePoint(lParam));
    }
    return 0;
}

LRESULT MouseUp(HWND hwnd, ListBoxState& st)
{
    if (st.barTracking) {
        st.barTracking = false;
        ScrollByBar(hwnd, st, st.bar.Release(hwnd));
    }
    st.mouseDown = false;
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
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
