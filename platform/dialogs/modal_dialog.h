// The dialog manager: a top-level window with child controls, run modally
// over its owner. Dialog boxes from templates and message boxes both use it.
#pragma once

#include <vector>

#include "platform/win16.h"

namespace platform {

// One control of a dialog, placed in pixels of the dialog's client area.
struct DialogControl {
    LPCSTR className;
    LPCSTR text;
    int id;
    RECT rect;
    DWORD style;
};

// A character that presses a button wherever the focus is (a message box's
// S and N), compared without regard to case.
struct DialogShortcut {
    char key;
    int id;
};

struct DialogLayout {
    DWORD style;
    RECT client;  // the client area, in screen coordinates
    LPCSTR caption;
    HINSTANCE instance;
    HFONT font;                           // sent to every control with WM_SETFONT; 0 leaves their own
    std::vector<DialogControl> controls;  // also the tab order
    std::vector<DialogShortcut> shortcuts;
};

// Makes the dialog, sends WM_INITDIALOG with initParam, disables the owner's
// top-level window and runs a message loop until EndDialog. Returns the value
// given to EndDialog, or -1 when the dialog or one of its controls cannot be
// made. A quit request ends the loop early and is posted again for the
// caller's loop; the result is then 0.
int RunModalDialog(const DialogLayout& layout, HWND owner, platform::DLGPROC proc, LPARAM initParam);

// The innermost modal dialog or message box running, 0 when there is none.
HWND ActiveModalDialog();

}  // namespace platform
