// The standard control classes: BUTTON, EDIT, LISTBOX and SCROLLBAR.
#pragma once

#include "platform/types.h"

namespace platform {

struct ControlClass {
    LPCSTR name;
    WNDPROC proc;
};

// The four classes, registered by the class table before its first lookup.
extern const ControlClass kControlClasses[4];

}  // namespace platform
