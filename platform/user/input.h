// Input from the host: each call queues one event, which becomes a message
// of the window it is meant for when the program fetches it. Coordinates are
// client pixels of a top-level window.
#pragma once

#include "platform/user.h"

namespace platform {

// message: WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN or
// WM_RBUTTONUP. The message goes to the capture window, else to the deepest
// shown and enabled window under the point; a disabled window takes none.
void MouseInput(HWND topLevel, UINT message, int x, int y);
// The wheel turned by `delta` (120 a notch, positive away from the user)
// with the mouse at (x, y): WM_MOUSEWHEEL to the window under it.
void WheelInput(HWND topLevel, int x, int y, int delta);
// message: WM_KEYDOWN or WM_KEYUP; goes to the focus window.
void KeyInput(UINT message, WORD virtualKey);
// A character typed without a key of its own (WM_CHAR to the focus window).
void CharInput(BYTE character);
// The next mouse or keyboard input, its window chosen now, that passes the
// window and message filter (as for PeekMessage); with `remove` it leaves
// the input queue. Input nobody can take any more is dropped on the way.
bool TakeInputMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
// The close box of a top-level window was pressed.
void CloseInput(HWND topLevel);
// The user brought a top-level window forward; a window disabled by its
// modal dialog or box passes the activation on to it.
void ActivateInput(HWND topLevel);
// Another program took the activation from a top-level window.
void DeactivateInput(HWND topLevel);
// The host changed the size of a top-level window's client area.
void ResizeInput(HWND topLevel, int width, int height);
// The system moved a top-level window: its client area's top-left corner is
// now at (x, y) on the screen.
void MoveInput(HWND topLevel, int x, int y);

}  // namespace platform
