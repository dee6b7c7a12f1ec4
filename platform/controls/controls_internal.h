// What the control files share among themselves: their window procedures,
// the scroll bar's private messages and a few small helpers.
#pragma once

#include "platform/win16.h"

namespace platform {

LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The client point of a mouse message; a captured mouse may be outside, so
// both words are signed.
inline POINT MousePoint(LPARAM lParam) {
    POINT pt;
    pt.x = static_cast<int16_t>(LOWORD(lParam));
    pt.y = static_cast<int16_t>(HIWORD(lParam));
    return pt;
}

// Sends WM_COMMAND with the control's id and a notification code to its parent.
inline void NotifyParent(HWND control, WORD code) {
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
