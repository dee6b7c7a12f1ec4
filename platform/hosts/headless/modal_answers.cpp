// Answers to the innermost modal window, through the headless host's input.
#include "platform/hosts/headless/modal_answers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/modal_dialog.h"
#include "platform/kernel/program_name.h"
#include "platform/user/input.h"

namespace platform {
namespace {

// Every action looks up the modal window when it runs, so a queued step acts on the dialog
// innermost at that moment, not at queueing time. ControlOf builds on ModalWindow, and both abort
// rather than return null, so callers use the handles unchecked. The Answer* functions wrap the
// immediate ones in a script step.
[[noreturn]] void Fail(const char* what, int value)
{
    std::fprintf(stderr, "%s: cannot answer the modal window: %s %d\n", ProgramName(), what, value);
    std::abort();
}

HWND ModalWindow()
{
    HWND modal = ActiveModalDialog();
    if (!modal) {
        std::fprintf(stderr, "%s: an answer is due, but no modal dialog or message box runs\n",
                     ProgramName());
        std::abort();
    }
    return modal;
}

HWND ControlOf(int id)
{
    HWND control = GetDlgItem(ModalWindow(), id);
    if (!control)
        Fail("it has no control", id);
    return control;
}

void Click(HWND window, int x, int y)
{
    HeadlessHost::SendMouse(window, WM_MOUSEMOVE, x, y);
    HeadlessHost::SendMouse(window, WM_LBUTTONDOWN, x, y);
    HeadlessHost::SendMouse(window, WM_LBUTTONUP, x, y);
}

}  // namespace

void ClickDialogButton(int id)
{
    HWND button = ControlOf(id);
    RECT r;
    GetClientRect(button, &r);
    // Client coordinates of the control itself: a 75 x 23 button is clicked at (37, 11).
    Click(button, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void ClickDialogListEntry(int listId, int index, bool doubleClick)
{
    HWND list = ControlOf(listId);
    // Indexes count from 0: with 3 entries 0 to 2 pass, and an empty list refuses every index.
    if (index < 0 || index >= SendMessage(list, LB_GETCOUNT, 0, 0))
        Fail("its list has no entry", index);
    RECT client, item;
    GetClientRect(list, &client);
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // A partly visible entry is scrolled too, as its centre could lie outside the client area.
    // Scrolling moves the entry, so its rectangle is read again.
    if (item.top < client.top || item.bottom > client.bottom) {
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }
    int x = (item.left + item.right) / 2, y = (item.top + item.bottom) / 2;
    Click(list, x, y);
    if (doubleClick)
        Click(list, x, y);
}

void TypeDialogKey(WORD virtualKey, bool shift)
{
    // Called only for its check: KeyInput takes no window, so without this a key could go to a
    // non-modal window unnoticed.
    ModalWindow();
    if (shift)
        KeyInput(WM_KEYDOWN, VK_SHIFT);
    KeyInput(WM_KEYDOWN, virtualKey);
    KeyInput(WM_KEYUP, virtualKey);
    if (shift)
        KeyInput(WM_KEYUP, VK_SHIFT);
}

void AnswerWithButton(HeadlessHost& host, int id)
{
    // The id is captured by value because the step runs after this call has returned.
    host.Then([id] { ClickDialogButton(id); });
}

void AnswerWithListEntry(HeadlessHost& host, int listId, int index, bool doubleClick)
{
    host.Then([=] { ClickDialogListEntry(listId, index, doubleClick); });
}

void AnswerWithKey(HeadlessHost& host, WORD virtualKey, bool shift)
{
    host.Then([=] { TypeDialogKey(virtualKey, shift); });
}

}  // namespace platform
