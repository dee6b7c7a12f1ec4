// The standard control classes, BUTTON, EDIT, LISTBOX and SCROLLBAR: USER
// registers them before its first lookup of a class; the controls, above
// it, give their procedures (controls/control_classes.cpp).
#pragma once

#include "platform/types.h"

namespace platform {

struct StandardClass {
    LPCSTR name;
    WNDPROC proc;
};

extern const StandardClass kStandardClasses[4];

}  // namespace platform
