// What a window tells about itself: parent, identifiers, text, words and
// longs; and the callable instances of procedures.
#include <cstring>

#include "platform/user/window_list.h"

using platform::FindWindowRecord;
using platform::Window;

// For a top-level window this gives its owner, since both share one field; 0 means neither was
// recorded, or the handle is unknown.
HWND GetParent(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w != nullptr ? w->parent : 0;
}

// Looks at direct children only, in creation order, so with duplicate identifiers the oldest child
// wins.
HWND GetDlgItem(HWND parent, int id)
{
    Window* w = FindWindowRecord(parent);
    if (w == nullptr)
        return 0;
    for (HWND c : w->children) {
        Window* child = FindWindowRecord(c);
        if (child != nullptr && child->id == id)
            return c;
    }
    return 0;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    return w != nullptr ? w->id : 0;
}

void SetWindowText(HWND hwnd, LPCSTR text)
{
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int max)
{
    if (buffer == nullptr || max <= 0)
        return 0;
    // Terminated before the message goes out, so the caller still gets an empty string when the
    // window procedure writes nothing.
    buffer[0] = '\0';
    // The limit is held to what a 16-bit word can carry: a max of 70000 is sent as 65535.
    int limit = max > 0xFFFF ? 0xFFFF : max;
    return SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(limit), reinterpret_cast<LPARAM>(buffer));
}

int GetWindowTextLength(HWND hwnd)
{
    return SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

// An unsupported index gives 0 just as an unknown window does, so the result alone cannot tell
// them apart.
WORD GetWindowWord(HWND hwnd, int index)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_ID:
        return static_cast<WORD>(w->id);
    default:
        return 0;
    }
}

LONG GetWindowLong(HWND hwnd, int index)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || index != GWL_STYLE)
        return 0;
    return static_cast<LONG>(w->style);
}

// Procedures are called directly, so an instance is the procedure itself.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE)
{
    return proc;
}

void FreeProcInstance(FARPROC) {}
