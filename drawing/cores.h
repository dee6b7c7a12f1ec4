// The colours of the text controls: the panes and the service list sit on
// light grey.
#pragma once

#include "platform/win16.h"

// TRUE for the controls of that type (CTLCOLOR_*) on light grey: every edit
// and list box of the main window, its panes and the service list.
BOOL ControloCinzento(UINT tipo);

// Gives such a control its light-grey background; the brush to answer with.
LRESULT CorControlo(HDC hdc);
