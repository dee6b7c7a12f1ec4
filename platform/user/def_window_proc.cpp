// DefWindowProc: what a window does with the messages its procedure leaves.
#include <algorithm>

#include "platform/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

// One brush per system colour, made on first use and kept: control colours
// hand them out and nobody deletes them, so they are stock objects that
// DeleteObject leaves alone.
HBRUSH SystemColorBrush(int index)
{
    static HBRUSH brushes[COLOR_BTNHIGHLIGHT + 1] = {};
    if (brushes[index] == 0)
        brushes[index] = gdi::AddObject(gdi::Brush{false, GetSysColor(index)}, true);
    return brushes[index];
}

LRESULT EraseBackground(Window* w, HDC hdc)
{
    HBRUSH brush = w->cls->wc.hbrBackground;
    if (brush == 0)
        return 0;
    RECT client = ClientRectOf(*w);
    FillRect(hdc, &client, brush);
    return 1;
}

LRESULT CopyText(const Window& w, WPARAM max, LPARAM buffer)
{
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || max == 0)
        return 0;
    size_t count = std::min<size_t>(w.text.size(), max - 1u);
    w.text.copy(out, count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace
}  // namespace platform

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    platform::Window* w = platform::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        // A window that becomes active takes the focus itself.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return platform::EraseBackground(w, static_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        w->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (!w->child)
            platform::CurrentHost().WindowRetitled(hwnd, w->text.c_str());
        return TRUE;
    case WM_GETTEXT:
        return platform::CopyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_MOUSEWHEEL:
        // A child that does not scroll hands the wheel on to its parent.
        if (w->child)
            return SendMessage(w->parent, message, wParam, lParam);
        return 0;
    case WM_CTLCOLOR: {
        HDC hdc = static_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        bool scrollBar = HIWORD(lParam) == CTLCOLOR_SCROLLBAR;
        return platform::SystemColorBrush(scrollBar ? COLOR_SCROLLBAR : COLOR_WINDOW);
    }
    default:
        return 0;
    }
}
