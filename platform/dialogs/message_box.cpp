#include "platform/host/console/console_host.h"
#include "platform/host/host.h"
#include "platform/user.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    int answer = platform::CurrentHost().ShowMessageBox(owner, text, caption, style);
    return answer != 0 ? answer : platform::FirstButtonOf(style);
}
