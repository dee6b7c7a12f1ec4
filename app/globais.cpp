// The program's shared state, declared in app/quilvar.h.
#include <cstring>

#include "app/quilvar.h"

HINSTANCE hInst;
HFONT hFont;
HFONT hFontB;
WORD Ecran;
const char szAppName[] = "QUILVAR";

void CriaFontes(void)
{
    LOGFONT lf;

    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = 12;
    lstrcpy(lf.lfFaceName, "MS Sans Serif");
    hFont = CreateFontIndirect(&lf);
    // Both fonts come from the same description; only the weight changes between the two calls, so
    // hFont keeps the default weight 0.
    lf.lfWeight = FW_BOLD;
    hFontB = CreateFontIndirect(&lf);
}
