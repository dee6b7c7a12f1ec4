/*
 * Ties each standard control class name to the window procedure that handles its messages, in one
 * constant table.
 */
#include "platform/controls/control_classes.h"

#include "platform/controls/controls_internal.h"

namespace platform {

const ControlClass kControlClasses[4] = {
    {"BUTTON", ButtonWindowProc},
    {"EDIT", EditWindowProc},
    {"LISTBOX", ListBoxWindowProc},
    {"SCROLLBAR", ScrollBarWindowProc},
};

}  // namespace platform
