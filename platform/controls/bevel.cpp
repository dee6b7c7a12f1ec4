// Flat fills, outlines and 3-D edges in the system colours.
#include "platform/controls/bevel.h"

namespace platform {

void FillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour)
{
    // An empty or inverted rectangle draws nothing, so the edge functions below can pass strips
    // that have shrunk away in a tiny control.
    if (right <= left || bottom <= top) {
        return;
    }
    RECT rect;
    SetRect(&rect, left, top, right, bottom);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour)
{
    FillSolid(hdc, rect.left, rect.top, rect.right, rect.bottom, colour);
}

void FrameSolid(HDC hdc, const RECT& r, COLORREF colour)
{
    // Right and bottom are exclusive, hence the - 1 for the last row and column. Corners are
    // filled twice in the same colour.
    FillSolid(hdc, r.left, r.top, r.right, r.top + 1, colour);
    FillSolid(hdc, r.left, r.bottom - 1, r.right, r.bottom, colour);
    FillSolid(hdc, r.left, r.top, r.left + 1, r.bottom, colour);
    FillSolid(hdc, r.right - 1, r.top, r.right, r.bottom, colour);
}

void DrawRaisedEdge(HDC hdc, const RECT& r, int light, int shadow)
{
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    for (int i = 0; i < shadow; ++i) {
        // Bottom row and right column, each one pixel further in.
        FillSolid(hdc, r.left + i, r.bottom - 1 - i, r.right - i, r.bottom - i, dark);
        FillSolid(hdc, r.right - 1 - i, r.top + i, r.right - i, r.bottom - i, dark);
    }
    // Each highlight strip stops one pixel short, leaving the top right and bottom left corners to
    // the shadow. In a 10 by 10 rectangle at the origin, the first highlight row covers columns 0
    // to 8, and column 9 stays dark.
    for (int i = 0; i < light; ++i) {
        FillSolid(hdc, r.left + i, r.top + i, r.right - 1 - i, r.top + i + 1, highlight);
        FillSolid(hdc, r.left + i, r.top + i, r.left + i + 1, r.bottom - 1 - i, highlight);
    }
}

void DrawPressedEdge(HDC hdc, const RECT& r)
{
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    FillSolid(hdc, r.left, r.top, r.right, r.top + 1, dark);
    FillSolid(hdc, r.left, r.top, r.left + 1, r.bottom, dark);
}

}  // namespace platform
