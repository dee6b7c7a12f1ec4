// Flat fills, outlines and 3-D edges in the system colours, drawn pixel-exact
// with solid-brush fills so that no pen rule is involved.
#pragma once

#include "platform/win16.h"

namespace platform {

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour);
void FillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour);

// A one-pixel outline on the rectangle's outermost rows and columns.
void FrameSolid(HDC hdc, const RECT& rect, COLORREF colour);

// A raised edge inside rect: `light` pixels of highlight along the top and
// left, `shadow` pixels of shadow along the bottom and right.
void DrawRaisedEdge(HDC hdc, const RECT& rect, int light, int shadow);

// A pressed edge: one pixel of shadow along the top and left.
void DrawPressedEdge(HDC hdc, const RECT& rect);

}  // namespace platform
