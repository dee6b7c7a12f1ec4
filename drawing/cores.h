// The colours of the text controls: the panes and the service list sit on
// light grey.
#pragma once

#include "platform/win16.h"

// TRUE for the panes and the service list.
BOOL ControloCinzento(int id);

// Gives such a control its light-grey background; the brush to answer with.
LRESULT CorControlo(HDC hdc);
