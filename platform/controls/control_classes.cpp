// Registration of the four standard control classes.
#include "platform/controls/control_classes.h"

#include "platform/controls/controls_internal.h"

namespace platform {

namespace {

void RegisterControlClass(LPCSTR name, platform::WNDPROC proc)
{
    WNDCLASS wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

}  // namespace

void RegisterControlClasses()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterControlClass("BUTTON", ButtonWindowProc);
    RegisterControlClass("EDIT", EditWindowProc);
    RegisterControlClass("LISTBOX", ListBoxWindowProc);
    RegisterControlClass("SCROLLBAR", ScrollBarWindowProc);
}

}  // namespace platform
