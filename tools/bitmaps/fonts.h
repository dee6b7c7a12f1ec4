// The few sizes of lettering the pictures use, opened once.
#pragma once

#include "lettering.h"

namespace art {

const Lettering& CaptionFont();  // button captions, labels: bold
const Lettering& TextFont();     // running text: regular
const Lettering& TitleFont();    // screen titles: larger bold
const Lettering& GlyphFont();    // the letter glyphs of the help and exit buttons

}  // namespace art
