// The message box window. The text is set in the bold system font, wrapped to
// at most five eighths of the screen width, beside the icon when there is one;
// the buttons sit centred below it. The box is centred on the screen. Enter
// presses the first button; Escape and the close box answer Cancel where
// there is a Cancel button and OK when OK is the only one; each button's key
// presses it.
#include "platform/dialogs/box_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/dialogs/box_icons.h"
#include "platform/dialogs/modal_dialog.h"
#include "platform/dialogs/text_wrap.h"
#include "platform/gdi/font_mapper.h"

namespace platform {
namespace {

constexpr int kMargin = 16;  // around the content, and between icon and text
constexpr int kButtonGap = 16;
constexpr int kButtonMinWidth = 64;
constexpr int kBottomMargin = 12;

// Lives on ShowBoxWindow's stack for the whole modal run; the window procedure reaches it through
// a pointer and changes nothing in it.
struct BoxContent {
    UINT style;
    HFONT font;
    std::vector<std::string> lines;
    int textLeft;
    int textTop;
    int lineHeight;
    std::vector<BoxButton> buttons;
};

// Maps a box window to its content without owning it. Entries are added on WM_INITDIALOG and
// removed on WM_DESTROY, so nested boxes each find their own.
std::unordered_map<HWND, const BoxContent*>& Boxes()
{
    static std::unordered_map<HWND, const BoxContent*> boxes;
    return boxes;
}

LOGFONT BoxFont()
{
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, "System", LF_FACESIZE - 1);
    return lf;
}

int TextWidth(const MappedFont& font, std::string_view text)
{
    int width = 0;
    // The cast matters for bytes above 0x7F, such as the \xE3 in a label, which would be negative
    // where char is signed.
    for (char c : text)
        width += font.GlyphFor(static_cast<unsigned char>(c)).advance;
    return width;
}

void PaintBox(HWND hwnd, const BoxContent& box)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (HasBoxIcon(box.style))
        DrawBoxIcon(hdc, kMargin, kMargin, box.style);
    HGDIOBJ previous = SelectObject(hdc, box.font);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    int y = box.textTop;
    for (const std::string& line : box.lines) {
        TextOut(hdc, box.textLeft, y, line.c_str(), static_cast<int>(line.size()));
        y += box.lineHeight;
    }
    // The old font goes back before EndPaint, so the box's font is not left selected when
    // ShowBoxWindow deletes it.
    SelectObject(hdc, previous);
    EndPaint(hwnd, &ps);
}

bool HasButton(const BoxContent& box, int id)
{
    return std::any_of(box.buttons.begin(), box.buttons.end(),
                       [id](const BoxButton& b) { return b.id == id; });
}

BOOL Paint(HWND hwnd, const BoxContent* box)
{
    // Without content the message counts as unhandled and goes on to the default handling.
    if (!box)
        return FALSE;
    PaintBox(hwnd, *box);
    return TRUE;
}

// A button of the box ends it with its id; Escape ends a box whose only
// button is OK as OK.
BOOL Command(HWND hwnd, const BoxContent* box, WPARAM id)
{
    if (!box)
        return FALSE;
    // Escape and the close box send IDCANCEL whether or not the box has such a button, so the id
    // is checked first. A Yes/No box has neither Cancel nor a lone OK, and stays open.
    if (HasButton(*box, id)) {
        EndDialog(hwnd, id);
    } else if (id == IDCANCEL && box->buttons.size() == 1 && box->buttons[0].id == IDOK) {
        EndDialog(hwnd, IDOK);
    }
    return TRUE;
}

BOOL Remember(HWND hwnd, LPARAM content)
{
    Boxes()[hwnd] = reinterpret_cast<const BoxContent*>(content);
    // TRUE lets RunModalDialog give the focus to the first tab stop, here the first button.
    return TRUE;
}

BOOL Forget(HWND hwnd)
{
    Boxes().erase(hwnd);
    // FALSE lets the default handling of WM_DESTROY run as well.
    return FALSE;
}

BOOL BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages sent while the window is being created come before WM_INITDIALOG, so the lookup
    // finds nothing and box is null.
    auto it = Boxes().find(hwnd);
    const BoxContent* box = it == Boxes().end() ? nullptr : it->second;
    switch (message) {
    case WM_INITDIALOG:
        return Remember(hwnd, lParam);
    case WM_PAINT:
        return Paint(hwnd, box);
    case WM_COMMAND:
        return Command(hwnd, box, wParam);
    case WM_DESTROY:
        return Forget(hwnd);
    default:
        return FALSE;
    }
}

}  // namespace

std::vector<BoxButton> BoxButtons(UINT style)
{
    const BoxButton ok{IDOK, "OK", 0};
    const BoxButton cancel{IDCANCEL, "Cancelar", 'C'};
    const BoxButton abort{IDABORT, "Anular", 'A'};
    const BoxButton retry{IDRETRY, "Repetir", 'R'};
    const BoxButton ignore{IDIGNORE, "Ignorar", 'I'};
    const BoxButton yes{IDYES, "Sim", 'S'};
    const BoxButton no{IDNO, "N\xE3o", 'N'};
    // Masking leaves the icon and other style bits out of the choice.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

// Works from the inside out: the icon fixes the text's left edge, that fixes the wrapping width,
// and the wrapped lines and button labels then fix the window's size.
int ShowBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    const LOGFONT lf = BoxFont();
    // Text is measured with the same LOGFONT that the painted font is made from below; if they
    // differed, wrapping and widths would no longer fit.
    const MappedFont& mapped = MapFont(lf);
    const FontMetrics& metrics = mapped.Metrics();
    auto width = [&mapped](std::string_view s) { return TextWidth(mapped, s); };

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const bool icon = HasBoxIcon(style);

    BoxContent box;
    box.style = style;
    box.buttons = BoxButtons(style);
    box.lineHeight = std::max(1, metrics.height);
    box.textLeft = icon ? kMargin + kBoxIconSize + kMargin : kMargin;
    // On a 640-pixel screen with an icon this is 400 - 64 = 336 pixels. The lower bound keeps room
    // for the widest character on a very narrow screen.
    const int maxTextWidth = std::max(metrics.maxCharWidth, screenWidth * 5 / 8 - box.textLeft);
    box.lines = WrapText(text ? text : "", maxTextWidth, width);

    int textWidth = 0;
    for (const std::string& line : box.lines)
        textWidth = std::max(textWidth, width(line));
    const int textHeight = static_cast<int>(box.lines.size()) * box.lineHeight;
    const int contentHeight = icon ? std::max(kBoxIconSize, textHeight) : textHeight;
    // Centres short text against the icon: one 16-pixel line gives 16 + (32 - 16) / 2 = 24. Text
    // taller than the icon starts at the margin.
    box.textTop = kMargin + (contentHeight - textHeight) / 2;

    int labelWidth = 0;
    for (const BoxButton& b : box.buttons)
        labelWidth = std::max(labelWidth, width(b.label));
    const int buttonWidth = std::max(kButtonMinWidth, labelWidth + 3 * metrics.aveCharWidth);
    const int buttonHeight = box.lineHeight + 10;
    const int buttonCount = static_cast<int>(box.buttons.size());
    // Three buttons of 64 pixels take 3 * 64 + 2 * 16 = 224.
    const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * kButtonGap;

    const int clientWidth = std::max(box.textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin);
    const int buttonsTop = kMargin + contentHeight + kMargin;
    const int clientHeight = buttonsTop + buttonHeight + kBottomMargin;

    DialogLayout layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // A box larger than the screen is held at 0, so its client area's top-left corner stays
    // visible.
    layout.client.left = std::max(0, (screenWidth - clientWidth) / 2);
    layout.client.top = std::max(0, (screenHeight - clientHeight) / 2);
    layout.client.right = layout.client.left + clientWidth;
    layout.client.bottom = layout.client.top + clientHeight;
    layout.caption = caption ? caption : "";
    layout.instance = 0;
    box.font = CreateFontIndirect(&lf);
    layout.font = box.font;

    int x = (clientWidth - buttonsWidth) / 2;
    for (const BoxButton& b : box.buttons) {
        // No control has been added yet on the first pass, so the first button becomes the default
        // one.
        DWORD kind = layout.controls.empty() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        layout.controls.push_back({"BUTTON", b.label, b.id,
                                   RECT{x, buttonsTop, x + buttonWidth, buttonsTop + buttonHeight},
                                   static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind)});
        // A zero key must not become a shortcut, since it would match a WM_CHAR carrying character
        // 0.
        if (b.key)
            layout.shortcuts.push_back({b.key, b.id});
        x += buttonWidth + kButtonGap;
    }

    int result = RunModalDialog(layout, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    // The font can go only now: the buttons were given it too, and RunModalDialog has destroyed
    // them by the time it returns.
    if (box.font)
        DeleteObject(box.font);
    // Turns the -1 of a failed dialog into 0, which is also the result when a quit request ends
    // the loop.
    return result < 0 ? 0 : result;
}

}  // namespace platform
