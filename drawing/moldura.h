// The frame common to every screen.
#pragma once

#include "platform/win16.h"

// The grey band, the black line under it and the etched content frame.
void PintaMoldura(HWND hWnd, HDC hdc);
