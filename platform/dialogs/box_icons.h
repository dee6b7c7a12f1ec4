// The icons a message box draws beside its text.
#pragma once

#include "platform/win16.h"

namespace platform {

constexpr int kBoxIconSize = 32;

// Whether a message box style asks for an icon that is drawn: MB_ICONSTOP or MB_ICONQUESTION.
bool HasBoxIcon(UINT style);

// Draws the style's icon, kBoxIconSize square, with its top-left corner at x, y.
void DrawBoxIcon(HDC hdc, int x, int y, UINT style);

}  // namespace platform
