/*
 * Opens each size of lettering on the first call of its function and hands out the same object
 * from then on. If opening throws, the next call tries again.
 */
#include "fonts.h"

namespace art {

namespace {

const char* const kRegular = "Liberation Sans:style=Regular";
const char* const kBold = "Liberation Sans:style=Bold";

}  // namespace

const Lettering& CaptionFont()
{
    static const Lettering font(kBold, 11);
    return font;
}

const Lettering& TextFont()
{
    static const Lettering font(kRegular, 12);
    return font;
}

const Lettering& TitleFont()
{
    static const Lettering font(kBold, 13);
    return font;
}

const Lettering& GlyphFont()
{
    static const Lettering font(kBold, 22);
    return font;
}

}  // namespace art
