// The logo of the main screen and the window icon, both built on the emblem.
#include "emblem.h"
#include "fonts.h"
#include "pictures.h"

namespace art {

// Both lines of text are centred by their ink in the 286 columns from 122 up to 4 short of the
// right edge. Subtracting the measured left edge cancels the gap before the first letter's ink.
Picture DrawLogo()
{
    const Lettering& monogram = LargeFont(6);
    const Lettering& name = LargeFont(5);
    const Lettering& designation = TitleFont();

    Picture p(412, 113, LightGrey);
    DrawEmblem(&p, 4, 4, 105, 5, 13, monogram);

    const std::string title = "QUILVAR";
    const std::string line1 =
        "Comunica\xE7\xF5"
        "es de Dados, S.A.";
    TextBox t = name.Measure(title);
    TextBox d = designation.Measure(line1);
    int textLeft = 122;
    int textWidth = 412 - 4 - textLeft;
    name.Draw(&p, textLeft + (textWidth - (t.right - t.left)) / 2 - t.left, 66, title, Navy);
    designation.Draw(&p, textLeft + (textWidth - (d.right - d.left)) / 2 - d.left, 94, line1, Navy);
    p.HLine(textLeft + 4, 412 - 8, 74, Navy);
    p.HLine(textLeft + 4, 412 - 8, 75, Navy);
    return p;
}

Icon DrawIcon()
{
    const Lettering& monogram = LargeFont(2);
    // Fuchsia marks what the emblem leaves uncovered, so an emblem pixel of that colour would turn
    // transparent in the icon.
    Picture p(32, 32, Fuchsia);
    DrawEmblem(&p, 0, 0, 32, 2, 6, monogram);
    // Starts wholly black and transparent; the loop makes opaque just the pixels that were drawn
    // on.
    Icon icon{Picture(32, 32, Black), std::vector<bool>(32 * 32, true)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (p.At(x, y) != Fuchsia) {
                icon.picture.Set(x, y, p.At(x, y));
                icon.transparent[static_cast<size_t>(y) * 32 + x] = false;
            }
    return icon;
}

}  // namespace art
