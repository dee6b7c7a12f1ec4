// MessageBox: the host may answer a box itself (the console host prints it,
// the headless host logs it and answers from its script); when it does not,
// the box is shown as a window of the platform's own.
#include "platform/dialogs/box_window.h"
#include "platform/host/host.h"
#include "platform/user.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (owner && !IsWindow(owner)) owner = 0;
    int answer = platform::CurrentHost().ShowMessageBox(owner, text, caption, style);
    return answer != 0 ? answer : platform::ShowBoxWindow(owner, text, caption, style);
}
