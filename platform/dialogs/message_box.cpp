// MessageBox: the host may answer a box itself (a console prints it, a
// scripted host logs it and answers it); when it does not, the box is shown
// as a window of the platform's own.
#include "platform/dialogs/box_window.h"
#include "platform/host.h"
#include "platform/user.h"
#include "platform/user/focus.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (!text)
        text = "";
    if (!caption)
        caption = "";
    if (owner && !IsWindow(owner))
        owner = 0;
    HWND active = GetActiveWindow();
    int answer = platform::CurrentHost().ShowMessageBox(owner, text, caption, style);
    if (answer == 0)
        return platform::ShowBoxWindow(owner, text, caption, style);
    // A box the host answered was active for a moment all the same: the
    // window that was active before takes the activation back, and with it
    // the focus, as after a box shown as a window.
    if (active && IsWindow(active)) {
        platform::ActivateWindow(0);
        platform::ActivateWindow(active);
    }
    return answer;
}
