// The dialog window class, its default handling, keyboard navigation among
// the controls and the modal loop.
#include "platform/dialogs/modal_dialog.h"

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "platform/user/framebuffer.h"
#include "platform/user/modal.h"

namespace platform {
namespace {

constexpr char kDialogClass[] = "DIALOGWINDOW";
constexpr DWORD kButtonKind = 0x0F;  // the low bits of a button's style

struct DialogChild {
    HWND hwnd;
    int id;
    DWORD style;
    bool pushButton;
    bool defaultButton;  // the template's default push button
};

struct ModalDialog {
    platform::DLGPROC proc = nullptr;
    std::vector<DialogChild> children;
    std::vector<DialogShortcut> shortcuts;
    HWND focus = 0;         // the control to give the focus back to on activation
    HWND shownDefault = 0;  // the push button drawn as the default one
    bool ended = false;
    int result = 0;
};

std::unordered_map<HWND, ModalDialog*>& Dialogs()
{
    static std::unordered_map<HWND, ModalDialog*> dialogs;
    return dialogs;
}

std::vector<HWND>& ModalStack()
{
    static std::vector<HWND> stack;
    return stack;
}

ModalDialog* FindDialog(HWND hwnd)
{
    auto it = Dialogs().find(hwnd);
    return it == Dialogs().end() ? nullptr : it->second;
}

bool IsDescendant(HWND ancestor, HWND hwnd)
{
    for (HWND w = hwnd; w != 0; w = GetParent(w)) {
        if (w == ancestor)
            return true;
        if (!(GetWindowLong(w, GWL_STYLE) & WS_CHILD))
            return false;
    }
    return false;
}

const DialogChild* ChildOf(const ModalDialog& dialog, HWND hwnd)
{
    for (const DialogChild& child : dialog.children) {
        if (child.hwnd == hwnd)
            return &child;
    }
    return nullptr;
}

// By the control's own state, as the dialog itself may not be shown yet.
bool CanTakeFocus(const DialogChild& child)
{
    DWORD style = static_cast<DWORD>(GetWindowLong(child.hwnd, GWL_STYLE));
    return (child.style & WS_TABSTOP) && IsWindow(child.hwnd) && (style & WS_VISIBLE) &&
           !(style & WS_DISABLED);
}

HWND FirstTabStop(const ModalDialog& dialog)
{
    for (const DialogChild& child : dialog.children) {
        if (CanTakeFocus(child))
            return child.hwnd;
    }
    return 0;
}

// The next (or previous) tab stop after the control holding the focus, wrapping around.
HWND NextTabStop(const ModalDialog& dialog, HWND from, bool backwards)
{
    const int count = static_cast<int>(dialog.children.size());
    if (count == 0)
        return 0;
    int start = backwards ? count : -1;
    for (int i = 0; i < count; ++i) {
        if (IsDescendant(dialog.children[i].hwnd, from))
            start = i;
    }
    for (int step = 1; step <= count; ++step) {
        int i = backwards ? start - step : start + step;
        i = ((i % count) + count) % count;
        if (CanTakeFocus(dialog.children[i]))
            return dialog.children[i].hwnd;
    }
    return 0;
}

// The button that Enter presses: the focused push button, else the default one.
const DialogChild* EnterButton(const ModalDialog& dialog)
{
    const DialogChild* focused = ChildOf(dialog, GetFocus());
    if (focused && focused->pushButton)
        return focused;
    for (const DialogChild& child : dialog.children) {
        if (child.defaultButton)
            return &child;
    }
    return nullptr;
}

void SendCommand(HWND hDlg, int id, HWND button)
{
    SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(button, BN_CLICKED));
}

// Enter and the shortcuts press a button as a click would: not when it is disabled.
void PressButton(HWND hDlg, int id, HWND button)
{
    if (button && !IsWindowEnabled(button))
        return;
    SendCommand(hDlg, id, button);
}

// A focused push button is drawn as the default one, as Enter would press it;
// when the focus is elsewhere the template's default button takes it back.
void ShowDefaultButton(ModalDialog& dialog)
{
    const DialogChild* wanted = EnterButton(dialog);
    HWND target = wanted && wanted->pushButton ? wanted->hwnd : 0;
    if (target == dialog.shownDefault)
        return;
    if (dialog.shownDefault && IsWindow(dialog.shownDefault)) {
        SendMessage(dialog.shownDefault, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
    }
    if (target)
        SendMessage(target, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
    dialog.shownDefault = target;
}

// Tab, Shift+Tab, Enter, Escape and the shortcuts, for a message addressed to
// the dialog or one of its controls. True when the key was used.
bool HandleDialogKey(HWND hDlg, ModalDialog& dialog, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR)
        return false;
    HWND focus = GetFocus();
    LRESULT wants = (focus && focus != hDlg) ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
    if (wants & DLGC_WANTALLKEYS)
        return false;

    if (msg.message == WM_CHAR) {
        if (wants & DLGC_WANTCHARS)
            return false;
        for (const DialogShortcut& shortcut : dialog.shortcuts) {
            if (std::toupper(static_cast<unsigned char>(shortcut.key)) ==
                std::toupper(static_cast<unsigned char>(msg.wParam))) {
                PressButton(hDlg, shortcut.id, GetDlgItem(hDlg, shortcut.id));
                return true;
            }
        }
        // The characters of the keys handled below go nowhere.
        return msg.wParam == '\t' || msg.wParam == '\r' || msg.wParam == 0x1B;
    }

    switch (msg.wParam) {
    case VK_TAB: {
        if (wants & DLGC_WANTTAB)
            return false;
        HWND next = NextTabStop(dialog, focus, GetKeyState(VK_SHIFT) < 0);
        if (next)
            SetFocus(next);
        return true;
    }
    case VK_RETURN: {
        const DialogChild* button = EnterButton(dialog);
        PressButton(hDlg, button ? button->id : IDOK, button ? button->hwnd : GetDlgItem(hDlg, IDOK));
        return true;
    }
    case VK_ESCAPE:
        SendCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
        return true;
    default:
        return false;
    }
}

// The dialog's focus goes back to the control that had it when the dialog
// was last deactivated, or else to the first tab stop.
LRESULT RestoreFocus(HWND hDlg, const ModalDialog* dialog)
{
    if (dialog) {
        HWND target = IsWindow(dialog->focus) && IsDescendant(hDlg, dialog->focus) ? dialog->focus
                                                                                   : FirstTabStop(*dialog);
        if (target)
            SetFocus(target);
    }
    return 0;
}

LRESULT RememberFocus(HWND hDlg, ModalDialog* dialog, WPARAM wParam, LPARAM lParam)
{
    if (dialog && wParam == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != hDlg && IsDescendant(hDlg, focus))
            dialog->focus = focus;
    }
    return DefWindowProc(hDlg, WM_ACTIVATE, wParam, lParam);
}

// The close box answers as the Cancel button would.
LRESULT CloseAsCancel(HWND hDlg)
{
    SendCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
    return 0;
}

LRESULT DefaultDialogHandling(HWND hDlg, ModalDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        return CloseAsCancel(hDlg);
    case WM_SETFOCUS:
        return RestoreFocus(hDlg, dialog);
    case WM_ACTIVATE:
        return RememberFocus(hDlg, dialog, wParam, lParam);
    default:
        return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCT*>(static_cast<uintptr_t>(lParam));
        if (create && create->lpCreateParams) {
            Dialogs()[hDlg] = static_cast<ModalDialog*>(create->lpCreateParams);
        }
    }
    ModalDialog* dialog = FindDialog(hDlg);
    if (message == WM_NCDESTROY)
        Dialogs().erase(hDlg);
    if (dialog && dialog->proc) {
        BOOL handled = dialog->proc(hDlg, message, wParam, lParam);
        if (handled)
            return handled;
    }
    return DefaultDialogHandling(hDlg, dialog, message, wParam, lParam);
}

void RegisterDialogClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DialogWindowProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kDialogClass;
    registered = RegisterClass(&wc) != FALSE;
}

bool IsPushButtonClass(const DialogControl& control)
{
    if (!control.className || std::strcmp(control.className, "BUTTON") != 0)
        return false;
    DWORD kind = control.style & kButtonKind;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool MakeControls(HWND hDlg, const DialogLayout& layout, ModalDialog& dialog)
{
    for (const DialogControl& control : layout.controls) {
        if (!control.className)
            return false;
        const RECT& r = control.rect;
        HWND hwnd = CreateWindow(control.className, control.text ? control.text : "",
                                 control.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 hDlg, static_cast<HMENU>(control.id), layout.instance, nullptr);
        if (!hwnd)
            return false;
        if (layout.font)
            SendMessage(hwnd, WM_SETFONT, layout.font, FALSE);
        bool push = IsPushButtonClass(control);
        dialog.children.push_back({hwnd, control.id, control.style, push,
                                   push && (control.style & kButtonKind) == BS_DEFPUSHBUTTON});
    }
    return true;
}

// Sees every message of the modal loop before it is dispatched.
bool DialogMessageHook(HWND hDlg, MSG* msg)
{
    ModalDialog* dialog = FindDialog(hDlg);
    if (!dialog)
        return false;
    // Brings the default look up to date with focus moves made by the last message.
    ShowDefaultButton(*dialog);
    if (!IsDescendant(hDlg, msg->hwnd) || !HandleDialogKey(hDlg, *dialog, *msg))
        return false;
    ShowDefaultButton(*dialog);
    return true;
}

}  // namespace

int RunModalDialog(const DialogLayout& layout, HWND owner, platform::DLGPROC proc, LPARAM initParam)
{
    RegisterDialogClass();
    HWND topOwner = owner ? TopLevelWindowOf(owner) : 0;

    ModalDialog dialog;
    dialog.proc = proc;
    dialog.shortcuts = layout.shortcuts;
    DWORD style = (layout.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    // A top-level window's rectangle is its client area; the host adds the frame.
    const RECT& r = layout.client;
    HWND hDlg = CreateWindow(kDialogClass, layout.caption ? layout.caption : "", style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, topOwner, 0, layout.instance, &dialog);
    if (!hDlg)
        return -1;
    if (!MakeControls(hDlg, layout, dialog)) {
        DestroyWindow(hDlg);
        Dialogs().erase(hDlg);
        return -1;
    }

    HWND firstTab = FirstTabStop(dialog);
    if (SendMessage(hDlg, WM_INITDIALOG, firstTab, initParam) && firstTab) {
        dialog.focus = firstTab;
    } else if (IsDescendant(hDlg, GetFocus()) && GetFocus() != hDlg) {
        dialog.focus = GetFocus();
    }

    bool quit = false;
    if (!dialog.ended) {
        HWND disabled = DisableOwner(topOwner);
        ShowWindow(hDlg, SW_SHOW);
        if (dialog.focus && GetFocus() != dialog.focus)
            SetFocus(dialog.focus);
        ShowDefaultButton(dialog);
        UpdateWindow(hDlg);
        ModalStack().push_back(hDlg);
        quit = !RunModalLoop(hDlg, dialog.ended, DialogMessageHook);
        ModalStack().pop_back();
        EnableOwner(disabled);
    }
    int result = dialog.ended && !quit ? dialog.result : 0;

    // Destroying the dialog hands the activation back to its owner, whose
    // default WM_ACTIVATE handling takes the focus: a plain window takes it
    // itself, a dialog gives it to the control that had it.
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    Dialogs().erase(hDlg);
    return result;
}

HWND ActiveModalDialog()
{
    return ModalStack().empty() ? 0 : ModalStack().back();
}

}  // namespace platform

void EndDialog(HWND dialog, int result)
{
    platform::ModalDialog* state = platform::FindDialog(dialog);
    if (!state || state->ended)
        return;
    state->ended = true;
    state->result = result;
    // Wakes a loop that waits for input, should the call come from outside
    // the dialog's own messages; the message goes with the window.
    PostMessage(dialog, WM_NULL, 0, 0);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}
