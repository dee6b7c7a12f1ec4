// The database cursor: the selection in force and the position shown in it.
#pragma once

#include "platform/win16.h"

extern LONG Tema_Act;  // 0: all databases; k >= 1: the k-th theme
extern LONG Bd_Pos;    // position shown, 0 .. Bd_Last
extern LONG Bd_Last;   // last position of the selection
