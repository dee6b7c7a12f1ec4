// Owner disabling and the modal message loop.
#include "platform/user/modal.h"

namespace platform {

// Keeps an owner disabled while a modal window runs and pumps messages for it. EnableOwner takes
// back what DisableOwner returned, and 0 means there is nothing to undo, so a nested modal window
// leaves the outer one's disabling in place.
HWND DisableOwner(HWND owner)
{
    HWND top = owner;
    while (top != 0 && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    if (top == 0 || !IsWindowEnabled(top))
        return 0;
    EnableWindow(top, FALSE);
    return top;
}

void EnableOwner(HWND disabled)
{
    if (disabled != 0)
        EnableWindow(disabled, TRUE);
}

bool RunModalLoop(HWND modal, const bool& ended, ModalMessageHook hook)
{
    MSG msg;
    // A handler that sets `ended` during dispatch stops the loop before GetMessage can wait again.
    while (!ended && IsWindow(modal)) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (hook != nullptr && hook(modal, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

}  // namespace platform
