// What the control files share among themselves: their window procedures,
// the scroll bar's private messages and a few small helpers.
#pragma once

#include <map>
#include <memory>

#include "platform/win16.h"

namespace platform {

// The state each window of a control class keeps, from WM_CREATE until it is
// destroyed. Find gives null for a window that has none (any more): a
// procedure that sent a message out looks its state up again afterwards,
// since the window may have gone meanwhile. A procedure holds its window's
// state while it runs (Hold), so that the state it works on stays valid even
// when the parent destroys the window from inside a message the procedure
// sent it, such as WM_DRAWITEM.
template <typename State>
class ControlStates {
public:
    State& Add(HWND hwnd)
    {
        auto& held = states_[hwnd];
        held = std::make_shared<State>();
        return *held;
    }
    State* Find(HWND hwnd) { return Hold(hwnd).get(); }
    std::shared_ptr<State> Hold(HWND hwnd)
    {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second;
    }
    void Remove(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::shared_ptr<State>> states_;
};

// The window procedure of every control class, written once: WM_CREATE makes
// the window's state and lets `create` fill it in and answer; any other
// message runs `handle` with the state held; a window without state (any
// more) gets DefWindowProc; WM_DESTROY and WM_NCDESTROY drop the state and
// go on to DefWindowProc.
template <typename State>
LRESULT RunControl(ControlStates<State>& states, LRESULT (*create)(HWND, State&, const CREATESTRUCT*),
                   LRESULT (*handle)(HWND, State&, UINT, WPARAM, LPARAM), HWND hwnd, UINT message,
                   WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        states.Add(hwnd);
        std::shared_ptr<State> held = states.Hold(hwnd);
        return create(hwnd, *held, reinterpret_cast<const CREATESTRUCT*>(lParam));
    }
    std::shared_ptr<State> held = states.Hold(hwnd);
    if (held == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        states.Remove(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return handle(hwnd, *held, message, wParam, lParam);
}

LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The client point of a mouse message; a captured mouse may be outside, so
// both words are signed.
inline POINT MousePoint(LPARAM lParam)
{
    POINT pt;
    pt.x = static_cast<int16_t>(LOWORD(lParam));
    pt.y = static_cast<int16_t>(HIWORD(lParam));
    return pt;
}

// Sends WM_COMMAND with the control's id and a notification code to its parent.
inline void NotifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent != 0) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    MAKELPARAM(control, code));
    }
}

// Asks the parent for the colours of a control (WM_CTLCOLOR): the text and
// background colours land in hdc, the brush for the empty area is returned.
// When the parent gives no brush, the window colours apply and *ownBrush
// receives a brush the caller deletes.
HBRUSH AskControlColors(HWND control, HDC hdc, int controlType, HBRUSH* ownBrush);

}  // namespace platform
