// The six buttons of the databases screen: the cursor's command carried out
// on the main window.
#pragma once

#include "platform/win16.h"

// Runs the command of button id, ID_TOP to ID_TEM.
void ComandoBd(HWND hWnd, int id);
