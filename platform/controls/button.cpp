// The BUTTON control: push buttons drawn here (grey, 3-D, a black outline
// that is thicker on the default button, a dotted focus rectangle around the
// caption) and owner-drawn buttons whose parent draws them on WM_DRAWITEM.
// Either kind is pressed with the mouse or the space bar and reports
// BN_CLICKED to its parent.
#include <string>

#include "platform/controls/bevel.h"
#include "platform/controls/controls_internal.h"

namespace platform {

namespace {

// What a button remembers between messages. pressed is only the look, while mouseDown and
// spaceDown record which input is holding the button. Dragging the mouse off the button clears
// pressed but keeps mouseDown, so coming back presses it again.
struct ButtonState {
    UINT kind = BS_PUSHBUTTON;  // BS_PUSHBUTTON, BS_DEFPUSHBUTTON or BS_OWNERDRAW
    // Zero until WM_SETFONT arrives; drawing then uses whatever font the device context already
    // has.
    HFONT font = 0;
    bool pressed = false;
    bool focused = false;
    bool mouseDown = false;
    bool spaceDown = false;
};

ControlStates<ButtonState>& Buttons()
{
    static ControlStates<ButtonState> buttons;
    return buttons;
}

ButtonState* FindButton(HWND hwnd)
{
    return Buttons().Find(hwnd);
}

UINT ItemState(HWND hwnd, const ButtonState& state)
{
    UINT flags = 0;
    if (state.pressed)
        flags |= ODS_SELECTED;
    // The enabled state is asked of the window each time rather than kept in ButtonState, so it
    // cannot fall out of step.
    if (!IsWindowEnabled(hwnd))
        flags |= ODS_DISABLED;
    if (state.focused)
        flags |= ODS_FOCUS;
    return flags;
}

void SendDrawItem(HWND hwnd, HDC hdc, const ButtonState& state, UINT action)
{
    HWND parent = GetParent(hwnd);
    // Without a parent nobody can draw an owner-drawn button, so it stays blank.
    if (parent == 0) {
        return;
    }
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    dis.itemState = ItemState(hwnd, state);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    // The structure lives on this stack frame. SendMessage returns only after the parent has
    // handled it, so the pointer is valid for the whole draw but must not be kept.
    SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

// The caption without its '&' marks, and the index of the character the
// first single '&' underlines (-1 when none).
std::string CaptionText(HWND hwnd, int* underlined)
{
    int length = GetWindowTextLength(hwnd);
    // One byte more than the text leaves room for the terminator; the resize then cuts the string
    // to the count really copied.
    std::string raw(static_cast<size_t>(length) + 1, '\0');
    raw.resize(static_cast<size_t>(GetWindowText(hwnd, raw.data(), length + 1)));
    std::string shown;
    *underlined = -1;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A '&' is dropped and the character after it kept, so "&Save && E&xit" becomes "Save &
        // Exit" with index 0 underlined: the pair gives a literal '&', and the later mark before x
        // is ignored. A '&' at the very end has nothing to mark and is shown as it is.
        if (raw[i] == '&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != '&' && *underlined < 0) {
                *underlined = static_cast<int>(shown.size());
            }
        }
        shown += raw[i];
    }
    return shown;
}

// The black outline with its corner pixels left out, one pixel wide, or two
// for the default button.
void DrawOutline(HDC hdc, const RECT& r, bool isDefault)
{
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    FillSolid(hdc, r.left + 1, r.top, r.right - 1, r.top + 1, black);
    FillSolid(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, black);
    FillSolid(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, black);
    FillSolid(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, black);
    if (isDefault) {
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        // The second outline lies one pixel further in and, unlike the outer one, has its corners
        // filled.
        FrameSolid(hdc, inner, black);
    }
}

void DrawPushButton(HWND hwnd, HDC hdc, const ButtonState& state)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH ownBrush;
    // This background remains visible in the four corner pixels that the outline leaves out. A
    // brush handed back through ownBrush belongs to this function and is deleted after the fill.
    HBRUSH background = AskControlColors(hwnd, hdc, CTLCOLOR_BTN, &ownBrush);
    FillRect(hdc, &client, background);
    if (ownBrush != 0) {
        DeleteObject(ownBrush);
    }
    bool isDefault = state.kind == BS_DEFPUSHBUTTON;
    DrawOutline(hdc, client, isDefault);
    RECT face = client;
    // The face begins just inside the outline, which is two pixels wide on the default button and
    // one on others.
    InflateRect(&face, isDefault ? -2 : -1, isDefault ? -2 : -1);
    FillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    int shift = 0;
    if (state.pressed) {
        DrawPressedEdge(hdc, face);
        shift = 1;
    } else {
        DrawRaisedEdge(hdc, face, 1, 2);
    }

    // The font must be selected before any measuring, because the caption's position, underline
    // and focus mark all follow from its text extent.
    HGDIOBJ oldFont = state.font != 0 ? SelectObject(hdc, state.font) : 0;
    int underlined;
    std::string caption = CaptionText(hwnd, &underlined);
    DWORD extent = GetTextExtent(hdc, caption.c_str(), static_cast<int>(caption.size()));
    int cx = LOWORD(extent);
    int cy = HIWORD(extent);
    // The caption is centred in the whole client area, then moved by the press. A 31-pixel caption
    // in a 75-pixel button starts at 22, or at 23 while pressed.
    int x = (client.right - cx) / 2 + shift;
    int y = (client.bottom - cy) / 2 + shift;
    bool enabled = IsWindowEnabled(hwnd);
    COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    SetTextColor(hdc, ink);
    SetBkMode(hdc, TRANSPARENT);
    TextOut(hdc, x, y, caption.c_str(), static_cast<int>(caption.size()));
    if (underlined >= 0) {
        TEXTMETRIC tm = {};
        GetTextMetrics(hdc, &tm);
        // The underline starts after the width of the text before the marked character and is as
        // wide as that character alone. Its row lies one pixel below the baseline row, y plus the
        // ascent.
        int start = x + LOWORD(GetTextExtent(hdc, caption.c_str(), underlined));
        int width = LOWORD(GetTextExtent(hdc, caption.c_str() + underlined, 1));
        int row = y + tm.tmAscent + 1;
        FillSolid(hdc, start, row, start + width, row + 1, ink);
    }
    if (state.focused && !caption.empty()) {
        RECT mark;
        SetRect(&mark, x - 2, y - 1, x + cx + 2, y + cy + 1);
        // Clipping to the face keeps the dotted mark of a long caption from running over the
        // outline.
        IntersectRect(&mark, &mark, &face);
        DrawFocusRect(hdc, &mark);
    }
    if (oldFont != 0) {
        SelectObject(hdc, oldFont);
    }
}

// Draws the button after a change of its pressed or focus state.
void Redraw(HWND hwnd, const ButtonState& state, UINT action)
{
    // The caller has already changed the state, so a hidden button shows it correctly when it is
    // next painted.
    if (!IsWindowVisible(hwnd)) {
        return;
    }
    HDC hdc = GetDC(hwnd);
    if (state.kind == BS_OWNERDRAW) {
        SendDrawItem(hwnd, hdc, state, action);
    } else {
        DrawPushButton(hwnd, hdc, state);
    }
    ReleaseDC(hwnd, hdc);
}

void SetPressed(HWND hwnd, ButtonState& state, bool pressed)
{
    // Mouse moves call this again and again, so an unchanged state must not cause a redraw.
    if (state.pressed != pressed) {
        state.pressed = pressed;
        Redraw(hwnd, state, ODA_SELECT);
    }
}

// Lets go of a press without clicking: focus lost, button disabled.
void CancelPress(HWND hwnd, ButtonState& state)
{
    // The capture may have passed to another window meanwhile, and that one must keep it.
    if (state.mouseDown && GetCapture() == hwnd) {
        ReleaseCapture();
    }
    state.mouseDown = false;
    state.spaceDown = false;
    SetPressed(hwnd, state, false);
}

bool Inside(HWND hwnd, POINT pt)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, pt) != FALSE;
}

LRESULT Create(HWND hwnd, ButtonState& state, const CREATESTRUCT*)
{
    UINT kind = static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
    // The low four style bits hold the kind. Any kind not handled here falls back to a plain push
    // button.
    state.kind = kind == BS_OWNERDRAW || kind == BS_DEFPUSHBUTTON ? kind : BS_PUSHBUTTON;
    return 0;
}

LRESULT Paint(HWND hwnd, const ButtonState& state)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint also enclose the owner-drawn case: they validate the window, without
    // which WM_PAINT would keep coming back.
    HDC hdc = BeginPaint(hwnd, &ps);
    if (state.kind == BS_OWNERDRAW) {
        SendDrawItem(hwnd, hdc, state, ODA_DRAWENTIRE);
    } else {
        DrawPushButton(hwnd, hdc, state);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT GainFocus(HWND hwnd, ButtonState& state)
{
    state.focused = true;
    Redraw(hwnd, state, ODA_FOCUS);
    return 0;
}

LRESULT LoseFocus(HWND hwnd, ButtonState& state)
{
    // The press is dropped while focused is still set, so an owner-drawing parent first sees the
    // release with ODS_FOCUS and then a separate draw without it.
    CancelPress(hwnd, state);
    state.focused = false;
    Redraw(hwnd, state, ODA_FOCUS);
    // A focus-only draw need not remove the focused look, so the next whole
    // redraw does.
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT Enable(HWND hwnd, ButtonState& state, BOOL enabled)
{
    if (!enabled) {
        // MouseUp looks only at mouseDown and KeyUp only at spaceDown, not at whether the button
        // is enabled. A press left standing here would still click after disabling.
        CancelPress(hwnd, state);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT SetCaption(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The default procedure stores the text, and CaptionText reads it back at the next paint.
    DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT SetFont(HWND hwnd, ButtonState& state, WPARAM font, LPARAM redraw)
{
    state.font = static_cast<HFONT>(font);
    if (LOWORD(redraw)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT DialogCode(const ButtonState& state)
{
    if (state.kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (state.kind == BS_PUSHBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // An owner-drawn button reports neither default flag, matching SetStyle, which never turns it
    // into a default button.
    return DLGC_BUTTON;
}

LRESULT GetState(const ButtonState& state)
{
    return (state.pressed ? 0x0004 : 0) | (state.focused ? 0x0008 : 0);
}

LRESULT SetState(HWND hwnd, ButtonState& state, WPARAM pressed)
{
    // Changes the look alone. Neither mouseDown nor spaceDown is set, so a later release does not
    // turn this into a click.
    SetPressed(hwnd, state, pressed != 0);
    return 0;
}

// Only a push button changes between normal and default; an owner-drawn
// button stays one.
LRESULT SetStyle(HWND hwnd, ButtonState& state, WPARAM style, LPARAM redraw)
{
    UINT kind = style & 0x0F;
    if (state.kind != BS_OWNERDRAW && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
        state.kind = kind;
    }
    if (LOWORD(redraw)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

// Taking the focus sends messages out; the button may be gone after it.
LRESULT MouseDown(HWND hwnd, ButtonState* state)
{
    if (!IsWindowEnabled(hwnd)) {
        return 0;
    }
    if (!state->focused) {
        SetFocus(hwnd);
        // The pointer from before SetFocus may be stale, so the state is looked up again and a
        // vanished button ends the press.
        state = FindButton(hwnd);
        if (state == nullptr) {
            return 0;
        }
    }
    // With the capture, moves and the release reach this button even when the pointer has left it,
    // which MouseMove and MouseUp depend on.
    SetCapture(hwnd);
    state->mouseDown = true;
    SetPressed(hwnd, *state, true);
    return 0;
}

LRESULT MouseMove(HWND hwnd, ButtonState& state, LPARAM lParam)
{
    if (state.mouseDown) {
        SetPressed(hwnd, state, Inside(hwnd, MousePoint(lParam)));
    }
    return 0;
}

LRESULT MouseUp(HWND hwnd, ButtonState& state, LPARAM lParam)
{
    if (!state.mouseDown) {
        return 0;
    }
    state.mouseDown = false;
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    bool click = Inside(hwnd, MousePoint(lParam));
    // The button is drawn released before the parent hears of the click. The notification comes
    // last because the parent may destroy the button in response, and state is not used after it.
    SetPressed(hwnd, state, false);
    if (click) {
        NotifyParent(hwnd, BN_CLICKED);
    }
    return 0;
}

LRESULT KeyDown(HWND hwnd, ButtonState& state, WPARAM key, LPARAM lParam)
{
    // While space is held, repeated key-downs find spaceDown set and go to the default procedure,
    // as does a space during a mouse press.
    if (key != VK_SPACE || state.mouseDown || state.spaceDown || !IsWindowEnabled(hwnd)) {
        return DefWindowProc(hwnd, WM_KEYDOWN, key, lParam);
    }
    state.spaceDown = true;
    SetPressed(hwnd, state, true);
    return 0;
}

LRESULT KeyUp(HWND hwnd, ButtonState& state, WPARAM key, LPARAM lParam)
{
    // Only a space pressed on this button counts. One held while the focus arrives, or whose press
    // CancelPress dropped, does not click on release.
    if (key != VK_SPACE || !state.spaceDown) {
        return DefWindowProc(hwnd, WM_KEYUP, key, lParam);
    }
    state.spaceDown = false;
    SetPressed(hwnd, state, false);
    NotifyParent(hwnd, BN_CLICKED);
    return 0;
}

LRESULT HandleMessage(HWND hwnd, ButtonState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Answering 1 skips the separate erase; DrawPushButton fills the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return Paint(hwnd, state);
    case WM_SETFOCUS:
        return GainFocus(hwnd, state);
    case WM_KILLFOCUS:
        return LoseFocus(hwnd, state);
    case WM_ENABLE:
        return Enable(hwnd, state, wParam);
    case WM_SETTEXT:
        return SetCaption(hwnd, wParam, lParam);
    case WM_SETFONT:
        return SetFont(hwnd, state, wParam, lParam);
    case WM_GETFONT:
        return state.font;
    case WM_GETDLGCODE:
        return DialogCode(state);
    case BM_GETSTATE:
        return GetState(state);
    case BM_SETSTATE:
        return SetState(hwnd, state, wParam);
    case BM_SETSTYLE:
        return SetStyle(hwnd, state, wParam, lParam);
    case WM_LBUTTONDOWN:
    // Windows sends a double-click message in place of the second button-down, so treating both
    // alike keeps fast clicking from losing every other press.
    case WM_LBUTTONDBLCLK:
        return MouseDown(hwnd, &state);
    case WM_MOUSEMOVE:
        return MouseMove(hwnd, state, lParam);
    case WM_LBUTTONUP:
        return MouseUp(hwnd, state, lParam);
    case WM_KEYDOWN:
        return KeyDown(hwnd, state, wParam, lParam);
    case WM_KEYUP:
        return KeyUp(hwnd, state, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT ButtonWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl(Buttons(), Create, HandleMessage, hwnd, message, wParam, lParam);
}

}  // namespace platform
