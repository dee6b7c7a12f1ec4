// A top-level window that is never shown, for the program's reader of the
// welcome text and for panes and text measured as the screens would show them.
#pragma once

#include "platform/win16.h"

HWND CreateHiddenWindow(void);
