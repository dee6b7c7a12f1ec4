/*
 * Makes an empty window of 640 by 480 whose messages all get the default handling.
 */
#include "tools/check/hidden_window.h"

namespace {

LRESULT HiddenProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

HWND CreateHiddenWindow(void)
{
    static bool registered = false;
    // The class is registered once; after a failure the next call tries again.
    if (!registered) {
        WNDCLASS wc = {};
        wc.lpfnWndProc = HiddenProc;
        wc.lpszClassName = "QUILVARCHECK";
        registered = RegisterClass(&wc) != 0;
    }
    return CreateWindow("QUILVARCHECK", "", WS_OVERLAPPED, 0, 0, 640, 480, 0, 0, 0, NULL);
}
