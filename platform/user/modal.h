// What a modal window (dialog box, message box) needs from USER: its owner
// disabled while it runs, and a message loop that ends with it.
#pragma once

#include "platform/user.h"

namespace platform {

// Disables the top-level window of `owner` and returns it, or 0 when there
// is none or it is disabled already (a nested modal window).
HWND DisableOwner(HWND owner);
// Enables again what DisableOwner returned. Call it before destroying the
// modal window, so that the owner takes the activation back (and, through its
// default WM_ACTIVATE handling, the focus).
void EnableOwner(HWND disabled);

// Optional hook that sees each message before it is dispatched; returns
// true when it handled the message itself (keyboard navigation in a dialog).
using ModalMessageHook = bool (*)(HWND modal, MSG* msg);

// Fetches and dispatches messages until `ended` becomes true or the modal
// window is gone. A quit request met on the way ends the loop and is posted
// again for the outer loop; the result is then false.
bool RunModalLoop(HWND modal, const bool& ended, ModalMessageHook hook = nullptr);

}  // namespace platform
