// The procedures of the standard control classes, which USER registers.
#include "platform/user/standard_classes.h"

#include "platform/controls/controls_internal.h"

namespace platform {

const StandardClass kStandardClasses[4] = {
    {"BUTTON", ButtonWindowProc},
    {"EDIT", EditWindowProc},
    {"LISTBOX", ListBoxWindowProc},
    {"SCROLLBAR", ScrollBarWindowProc},
};

}  // namespace platform
