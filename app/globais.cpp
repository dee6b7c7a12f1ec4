// The program's shared state, declared in app/quilvar.h.
#include "app/quilvar.h"

HINSTANCE hInst;
HFONT hFont;
HFONT hFontB;
WORD Ecran;
const char szAppName[] = "QUILVAR";
