// The colours a control asks of its parent before it paints.
#include "platform/controls/controls_internal.h"

namespace platform {

HBRUSH AskControlColors(HWND control, HDC hdc, int controlType, HBRUSH* ownBrush)
{
    *ownBrush = 0;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(control);
    HBRUSH brush = 0;
    if (parent != 0) {
        brush = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(control, controlType)));
    }
    if (brush == 0) {
        *ownBrush = CreateSolidBrush(GetBkColor(hdc));
        brush = *ownBrush;
    }
    return brush;
}

}  // namespace platform
