// The state the whole program shares.
#include <cstring>

#include "comum/estado.h"

HINSTANCE hInst;
HFONT hFont;
HFONT hFontB;
WORD Ecran;
const char szAppName[] = "QUILVAR";

void CriaFontes(void)
{
    LOGFONT lf;

    // Zeroed fields leave the width and the other attributes at their defaults.
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = 12;
    lstrcpy(lf.lfFaceName, "MS Sans Serif");
    hFont = CreateFontIndirect(&lf);
    // Only the weight changes, so hFontB keeps hFont's height and face.
    lf.lfWeight = FW_BOLD;
    hFontB = CreateFontIndirect(&lf);
}
