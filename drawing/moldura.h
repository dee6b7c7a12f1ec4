// The frame common to every screen and the colours of the text controls.
#pragma once

#include "platform/win16.h"

// The grey band, the black line under it and the etched content frame.
void PintaMoldura(HWND hWnd, HDC hdc);

// TRUE for the panes and the service list, which sit on light grey.
BOOL ControloCinzento(int id);

// Gives such a control its light-grey background; the brush to answer with.
LRESULT CorControlo(HDC hdc);
