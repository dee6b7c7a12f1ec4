// The EDIT control as a read-only text pane: the text word-wrapped at the
// pane's width (never scrolled sideways), broken at each CR LF, scrolled by
// whole lines from outside (EM_LINESCROLL, WM_VSCROLL pages).
#include <algorithm>
#include <string>

#include "platform/controls/controls_internal.h"
#include "platform/controls/text_layout.h"

namespace platform {

namespace {

// Keeps a copy of each edit window's text with the table of lines cut from it, and answers
// messages from that copy. RunControl passes creation to Create and later messages to
// HandleMessage. A new text, font or size goes through Layout, which measures the font if needed,
// rebuilds the lines and pulls the first visible line back into range. Scrolling only moves that
// first line, and Paint draws from it downwards. Layout has to run before anything scrolls, as the
// clamps need at least one line; Create sees to that through SetText.
struct EditState {
    std::string text;
    HFONT font = 0;
    // Offsets into text, not copies of it: after a change of text, Layout must run before these
    // are used.
    std::vector<TextLine> lines;
    int firstLine = 0;
    // The font's line height and character widths, measured once per font.
    bool measured = false;
    int lineHeight = 1;
    int widths[256] = {};
};

ControlStates<EditState>& Edits()
{
    static ControlStates<EditState> edits;
    return edits;
}

int LineCount(const EditState& state)
{
    return static_cast<int>(state.lines.size());
}

int ClientHeight(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client.bottom - client.top;
}

// The lines that fit whole; at least one, so that paging always moves.
int PageLines(HWND hwnd, const EditState& state)
{
    return std::max(1, ClientHeight(hwnd) / state.lineHeight);
}

void Measure(HWND hwnd, EditState& state)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ oldFont = state.font != 0 ? SelectObject(hdc, state.font) : 0;
    TEXTMETRIC tm = {};
    GetTextMetrics(hdc, &tm);
    // At least 1, since PageLines divides by it.
    state.lineHeight = std::max(1, tm.tmHeight);
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        // The low word of the extent is the width. WrapText adds up these single widths, indexed
        // by the unsigned byte.
        state.widths[c] = LOWORD(GetTextExtent(hdc, &ch, 1));
    }
    if (oldFont != 0) {
        SelectObject(hdc, oldFont);
    }
    ReleaseDC(hwnd, hdc);
    state.measured = true;
}

void Layout(HWND hwnd, EditState& state)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (!state.measured)
        Measure(hwnd, state);
    if (GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE) {
        state.lines = WrapText(state.text, client.right - client.left, state.widths);
    } else {
        // Without ES_MULTILINE the whole text is one line, any CR LF included.
        state.lines.assign(1, TextLine{0, state.text.size()});
    }
    // Even an empty text wraps to one line, so the upper bound is never below 0. When 20 lines
    // shrink to 5, a first line of 12 becomes 4.
    state.firstLine = std::clamp(state.firstLine, 0, LineCount(state) - 1);
}

// The offset of a line's first character, -1 past the last line.
LRESULT LineIndex(const EditState& state, int line)
{
    if (line < 0 || line >= LineCount(state))
        return -1;
    return static_cast<LRESULT>(state.lines[line].start);
}

// The length shown of the line that holds the character at `offset`.
LRESULT LineLength(const EditState& state, size_t offset)
{
    const TextLine* holder = nullptr;
    // Starts ascend, so the last match holds the offset. In "ab\r\ncd" the lines start at 0 and 4;
    // offset 3, inside the CR LF, still counts to the first line and gives 2.
    for (const TextLine& line : state.lines)
        if (line.start <= offset)
            holder = &line;
    return holder != nullptr ? static_cast<LRESULT>(holder->length) : 0;
}

void ScrollTo(HWND hwnd, EditState& state, int line)
{
    // The last line may stand at the top with empty space below it: 10 lines allow 0 to 9.
    line = std::clamp(line, 0, LineCount(state) - 1);
    if (line != state.firstLine) {
        state.firstLine = line;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void SetText(HWND hwnd, EditState& state, LPCSTR text)
{
    state.text = text != nullptr ? text : "";
    state.firstLine = 0;
    Layout(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT Paint(HWND hwnd, const EditState& state)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HGDIOBJ oldFont = state.font != 0 ? SelectObject(hdc, state.font) : 0;
    HBRUSH ownBrush;
    HBRUSH brush = AskControlColors(hwnd, hdc, CTLCOLOR_EDIT, &ownBrush);
    RECT client;
    GetClientRect(hwnd, &client);
    // Fills the whole client area, because WM_ERASEBKGND is answered without erasing anything.
    FillRect(hdc, &client, brush);
    // Only whole lines are shown, except a first line taller than the pane.
    int y = 0;
    for (int i = state.firstLine; i < LineCount(state); ++i) {
        // With a pane 50 high and lines of 16, lines are drawn at 0, 16 and 32; the next would end
        // at 64, so drawing stops.
        if (y + state.lineHeight > client.bottom && i != state.firstLine) {
            break;
        }
        const TextLine& line = state.lines[i];
        if (line.length > 0) {
            TextOut(hdc, 0, y, state.text.data() + line.start, static_cast<int>(line.length));
        }
        y += state.lineHeight;
    }
    // Set when the parent gave no brush; the parent's own brush is not deleted here.
    if (ownBrush != 0) {
        DeleteObject(ownBrush);
    }
    if (oldFont != 0) {
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT VerticalScroll(HWND hwnd, EditState& state, WPARAM code)
{
    int page = PageLines(hwnd, state);
    switch (code) {
    case SB_LINEUP:
        ScrollTo(hwnd, state, state.firstLine - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(hwnd, state, state.firstLine + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(hwnd, state, state.firstLine - page);
        break;
    case SB_PAGEDOWN:
        ScrollTo(hwnd, state, state.firstLine + page);
        break;
    case SB_TOP:
        ScrollTo(hwnd, state, 0);
        break;
    case SB_BOTTOM:
        ScrollTo(hwnd, state, LineCount(state) - 1);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT Create(HWND hwnd, EditState& state, const CREATESTRUCT* cs)
{
    SetText(hwnd, state, cs != nullptr ? cs->lpszName : nullptr);
    return 0;
}

// The window keeps its text too, for whoever reads it from there.
LRESULT SetWindowTextOf(HWND hwnd, EditState& state, WPARAM wParam, LPARAM lParam)
{
    DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    SetText(hwnd, state, reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
}

LRESULT CopyText(const EditState& state, WPARAM size, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // The size counts the terminator: 6 bytes take "Hello" from "Hello world" and the answer is 5.
    // Size 0 has returned above, so the subtraction cannot wrap.
    size_t count = std::min<size_t>(state.text.size(), size - 1u);
    state.text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT SetFont(HWND hwnd, EditState& state, WPARAM font, LPARAM redraw)
{
    state.font = static_cast<HFONT>(font);
    // Must be cleared before Layout, which would otherwise wrap with the old font's widths.
    state.measured = false;
    Layout(hwnd, state);
    if (LOWORD(redraw)) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT Resize(HWND hwnd, EditState& state)
{
    // The first line is kept by number, so after wrapping at a new width other text may stand at
    // the top.
    Layout(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ScrollLines(HWND hwnd, EditState& state, LPARAM lines)
{
    // The low word is a signed line count: 0xFFFF scrolls up by one. The high word is ignored.
    ScrollTo(hwnd, state, state.firstLine + static_cast<int16_t>(LOWORD(lines)));
    return TRUE;
}

LRESULT HandleMessage(HWND hwnd, EditState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        return SetWindowTextOf(hwnd, state, wParam, lParam);
    case WM_GETTEXT:
        return CopyText(state, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state.text.size());
    case WM_SETFONT:
        return SetFont(hwnd, state, wParam, lParam);
    case WM_GETFONT:
        return state.font;
    case WM_SIZE:
        return Resize(hwnd, state);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return Paint(hwnd, state);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case EM_GETLINECOUNT:
        return LineCount(state);
    case EM_GETFIRSTVISIBLELINE:
        return state.firstLine;
    case EM_LINEINDEX:
        return LineIndex(state, static_cast<int>(wParam));
    case EM_LINELENGTH:
        return LineLength(state, static_cast<size_t>(wParam));
    case EM_LINESCROLL:
        return ScrollLines(hwnd, state, lParam);
    case WM_VSCROLL:
        return VerticalScroll(hwnd, state, wParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return RunControl(Edits(), Create, HandleMessage, hwnd, message, wParam, lParam);
}

}  // namespace platform
