// SendMessage, DispatchMessage and CallWindowProc: a message handed to a
// window procedure at once, outside the queue.
#include "platform/user.h"
#include "platform/user/window_list.h"

// Resolves a handle to its window record and runs that window's procedure before returning,
// whereas CallWindowProc skips the lookup and runs the procedure it is given.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::CallWindowProcedure(platform::FindWindowRecord(hwnd), message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg == nullptr)
        return 0;
    // A timer message that carries a callback in lParam runs it in place of the window procedure,
    // with the message's own time as last argument.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return platform::CallWindowProcedure(platform::FindWindowRecord(msg->hwnd), msg->message, msg->wParam,
                                         msg->lParam);
}

LRESULT CallWindowProc(platform::WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (proc == nullptr)
        return 0;
    return proc(hwnd, message, wParam, lParam);
}
