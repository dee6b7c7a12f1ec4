// A message box shown as a window of its own: icon, wrapped text, buttons.
#pragma once

#include <vector>

#include "platform/win16.h"

namespace platform {

struct BoxButton {
    int id;
    LPCSTR label;  // Windows-1252
    char key;      // presses the button wherever the focus is; 0 for none
};

// The buttons of a message box style, left to right, with their keys:
// "OK"; "OK", "Cancelar"; "Anular", "Repetir", "Ignorar"; "Sim", "N\xE3o",
// "Cancelar"; "Sim", "N\xE3o"; "Repetir", "Cancelar". An unknown style
// gives the single "OK".
std::vector<BoxButton> BoxButtons(UINT style);

// Shows the box modally over its owner (none: a window of its own) and returns
// the id of the button pressed; 0 when the window cannot be made.
int ShowBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

}  // namespace platform
