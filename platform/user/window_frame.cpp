// Windows 3.1's frame: a black outline; for a dialog frame or a sizing
// border a band inside it and a second black line; then the caption bar in
// the caption colour with the system-menu box at its left and the title
// centred in the system font, and a black line under the caption.
#include "platform/user/window_frame.h"

#include <algorithm>
#include <string>

#include "platform/gdi/surface_dc.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

// Rows of the caption bar itself; the caption metric also counts the line below it.
int CaptionBarHeight()
{
    return GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
}

struct FrameShape {
    int border;    // thickness of the frame on each side, outline included
    bool thick;    // a band between two black lines rather than one line
    bool caption;  // the caption bar and its line, above the client area
    bool sizing;   // the band has the border colour (else the caption colour)
    bool systemMenu;
};

FrameShape ShapeOf(const Window& w)
{
    FrameShape shape{};
    if (w.maximized)
        return shape;
    const DWORD style = w.style;
    shape.caption = (style & WS_CAPTION) == WS_CAPTION;
    shape.sizing = (style & WS_THICKFRAME) != 0;
    shape.thick = shape.sizing || (style & DS_MODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME;
    shape.systemMenu = shape.caption && (style & WS_SYSMENU);
    if (shape.thick)
        shape.border = GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        shape.border = GetSystemMetrics(SM_CXBORDER);
    return shape;
}

int CaptionHeight(const FrameShape& shape)
{
    return shape.caption ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

const Window* TopLevelRecord(HWND hwnd)
{
    const Window* w = FindWindowRecord(hwnd);
    return w != nullptr && !w->child ? w : nullptr;
}

RECT Framed(const Window& w, const FrameShape& shape)
{
    RECT r = w.rect;
    InflateRect(&r, shape.border, shape.border);
    r.top -= CaptionHeight(shape);
    return r;
}

// The caption bar in frame coordinates.
RECT CaptionBar(const RECT& frame, const FrameShape& shape)
{
    const int width = frame.right - frame.left;
    return RECT{shape.border, shape.border, width - shape.border, shape.border + CaptionBarHeight()};
}

RECT SystemMenuBox(const RECT& caption)
{
    const int side = caption.bottom - caption.top;
    return RECT{caption.left, caption.top, caption.left + side, caption.bottom};
}

void Fill(HDC hdc, const RECT& r, int colour)
{
    FillRect(hdc, &r, static_cast<HBRUSH>(colour + 1));
}

// A one-pixel outline of `r` in the window-frame colour.
void Outline(HDC hdc, const RECT& r)
{
    const int right = r.right - 1, bottom = r.bottom - 1;
    Fill(hdc, RECT{r.left, r.top, r.right, r.top + 1}, COLOR_WINDOWFRAME);
    Fill(hdc, RECT{r.left, bottom, r.right, r.bottom}, COLOR_WINDOWFRAME);
    Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_WINDOWFRAME);
    Fill(hdc, RECT{right, r.top, r.right, r.bottom}, COLOR_WINDOWFRAME);
}

// The system-menu box: a bar with its shadow on the button face, a black
// line on its right.
void DrawSystemMenuBox(HDC hdc, const RECT& box)
{
    const int side = box.right - box.left;
    Fill(hdc, box, COLOR_BTNFACE);
    Fill(hdc, RECT{box.right - 1, box.top, box.right, box.bottom}, COLOR_WINDOWFRAME);
    const int barWidth = side * 2 / 3, barHeight = 3;
    const int left = box.left + (side - 1 - barWidth) / 2;
    const int top = box.top + (side - barHeight) / 2;
    const RECT bar{left, top, left + barWidth, top + barHeight};
    RECT shadow = bar;
    OffsetRect(&shadow, 1, 1);
    Fill(hdc, shadow, COLOR_BTNSHADOW);
    Fill(hdc, bar, COLOR_WINDOWFRAME);
    RECT face = bar;
    InflateRect(&face, -1, -1);
    Fill(hdc, RECT{face.left, face.top, face.right, face.top + 1}, COLOR_BTNHIGHLIGHT);
}

void DrawTitle(HDC hdc, HWND hwnd, const RECT& area, bool active)
{
    const int length = GetWindowTextLength(hwnd);
    std::string title(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(hwnd, title.data(), length + 1);
    title.resize(static_cast<size_t>(length));
    HGDIOBJ previous = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkColor(hdc, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const DWORD extent = GetTextExtent(hdc, title.c_str(), length);
    const int x = area.left + std::max(0, (area.right - area.left - LOWORD(extent)) / 2);
    const int y = area.top + (area.bottom - area.top - HIWORD(extent)) / 2;
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &area, title.c_str(), static_cast<UINT>(length), nullptr);
    SelectObject(hdc, previous);
}

}  // namespace

RECT FramedWindowRect(HWND topLevel)
{
    const Window* w = TopLevelRecord(topLevel);
    if (w == nullptr)
        return RECT{0, 0, 0, 0};
    return Framed(*w, ShapeOf(*w));
}

FramePart FramePartAt(HWND topLevel, POINT screen)
{
    const Window* w = TopLevelRecord(topLevel);
    if (w == nullptr)
        return FramePart::Outside;
    const FrameShape shape = ShapeOf(*w);
    const RECT frame = Framed(*w, shape);
    if (!PtInRect(&frame, screen))
        return FramePart::Outside;
    if (PtInRect(&w->rect, screen))
        return FramePart::Client;
    if (shape.caption) {
        const POINT at{screen.x - frame.left, screen.y - frame.top};
        const RECT caption = CaptionBar(frame, shape);
        const RECT box = SystemMenuBox(caption);
        if (shape.systemMenu && PtInRect(&box, at))
            return FramePart::SystemMenu;
        if (PtInRect(&caption, at))
            return FramePart::Caption;
    }
    return FramePart::Border;
}

void DrawWindowFrame(HWND topLevel, bool active, Surface* screen)
{
    const Window* w = TopLevelRecord(topLevel);
    if (w == nullptr || screen == nullptr)
        return;
    const FrameShape shape = ShapeOf(*w);
    if (shape.border == 0 && !shape.caption)
        return;
    const RECT frame = Framed(*w, shape);
    Region clip(frame);
    clip.Intersect(RECT{0, 0, screen->width, screen->height});
    clip.Subtract(w->rect);
    if (clip.Empty())
        return;
    HDC hdc = CreateSurfaceDC(screen, POINT{frame.left, frame.top}, clip);
    if (!hdc)
        return;
    const RECT whole{0, 0, frame.right - frame.left, frame.bottom - frame.top};
    Outline(hdc, whole);
    if (shape.thick) {
        RECT band = whole;
        InflateRect(&band, -1, -1);
        const int bandColour = shape.sizing ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                            : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(hdc, band, bandColour);
        RECT inner = whole;
        InflateRect(&inner, -(shape.border - 1), -(shape.border - 1));
        Outline(hdc, inner);
    }
    if (shape.caption) {
        RECT caption = CaptionBar(whole, shape);
        Fill(hdc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(hdc, RECT{caption.left, caption.bottom, caption.right, caption.bottom + 1}, COLOR_WINDOWFRAME);
        if (shape.systemMenu) {
            const RECT box = SystemMenuBox(caption);
            DrawSystemMenuBox(hdc, box);
            caption.left = box.right;
        }
        DrawTitle(hdc, topLevel, caption, active);
    }
    DestroySurfaceDC(hdc);
}

}  // namespace platform
