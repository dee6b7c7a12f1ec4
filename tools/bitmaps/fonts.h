// The lettering the pictures use: the program's own faces, read once.
#pragma once

#include "lettering.h"

namespace art {

const Lettering& CaptionFont();  // button captions, labels: the text face made bold
const Lettering& TextFont();     // running text: the text face
const Lettering& TitleFont();    // screen titles: the bold system face
// The system face drawn `scale` times as large: the letter glyphs of the
// help and exit buttons, the logo and the icon.
const Lettering& LargeFont(int scale);

}  // namespace art
