// The help screen: one picture explaining the buttons.
#pragma once

#include "platform/win16.h"

void PintaAjuda(HDC hdc);
