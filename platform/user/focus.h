// The active window, the focus window and the mouse capture.
#pragma once

#include "platform/user.h"

namespace platform {

// Makes a top-level window the active one: WM_ACTIVATE to the window that
// loses the activation, then to the one that gains it.
void ActivateWindow(HWND topLevel, WORD how = WA_ACTIVE);
// Takes focus, activation and capture away from a window and its descendants
// before it is hidden or destroyed.
void ForgetWindow(HWND hwnd);
// A button press on an inactive top-level window activates it.
void ActivateOnClick(const MSG& msg);

}  // namespace platform
