// The palette of the screens' own drawing.
#pragma once

#include "platform/win16.h"

#define BRANCO RGB(255, 255, 255)
#define PRETO RGB(0, 0, 0)
#define CINZENTO_CLARO RGB(192, 192, 192)
#define CINZENTO RGB(128, 128, 128)
#define AZUL RGB(0, 0, 255)
