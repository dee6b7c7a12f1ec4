// The state the whole program shares: the instance, the two fonts and the
// screen shown, with the identifiers of its screens and controls.
#pragma once

#include "platform/win16.h"
#include "resources/identificadores.h"

extern HINSTANCE hInst;
extern HFONT hFont;
extern HFONT hFontB;
extern WORD Ecran;
extern const char szAppName[];

// Creates hFont (MS Sans Serif, 12 pixels) and hFontB (the same, bold).
void CriaFontes(void);
