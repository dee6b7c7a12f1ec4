// The keys and the mouse of the LISTBOX control: the navigation keys and a
// typed letter move the selection, a press selects and follows the mouse
// while the button is held, a double click reports LBN_DBLCLK, the wheel and
// the list's own scroll bar scroll it.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/controls/listbox_state.h"

namespace platform::listbox {
namespace {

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

}  // namespace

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

LRESULT Key(HWND hwnd, ListBoxState& st, WPARAM key, LPARAM lParam)
{
    return KeyDown(hwnd, st, key) ? 0 : DefWindowProc(hwnd, WM_KEYDOWN, key, lParam);
}

LRESULT Character(HWND hwnd, ListBoxState& st, WPARAM character, LPARAM lParam)
{
    return TypeAhead(hwnd, st, character) ? 0 : DefWindowProc(hwnd, WM_CHAR, character, lParam);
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

}  // namespace platform::listbox
