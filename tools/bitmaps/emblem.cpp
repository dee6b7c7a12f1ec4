#include "emblem.h"

#include <algorithm>

namespace art {

void DrawEmblem(Picture* picture, int left, int top, int size, int stripe, int period,
                const Lettering& monogram)
{
    // Stripes run across the disc, centred on its middle row, and stop short
    // of a blue rim so that the disc keeps its round edge on any background.
    const int rim = std::max(1, size / 40);
    Picture disc(size, size, Fuchsia);
    disc.FillEllipse(0, 0, size, size, Blue);
    Picture inner(size, size, Fuchsia);
    inner.FillEllipse(rim, rim, size - rim, size - rim, Blue);
    int middle = size / 2;
    for (int y = 0; y < size; ++y) {
        int offset = ((y - middle) % period + period) % period;
        if (offset >= period - stripe / 2 || offset < stripe - stripe / 2)
            for (int x = 0; x < size; ++x)
                if (inner.At(x, y) == Blue)
                    disc.Set(x, y, White);
    }

    // The monogram, with a one-pixel white edge so it reads on both colours.
    TextBox box = monogram.Measure("Q");
    int x = (size - (box.right - box.left)) / 2 - box.left;
    int baseline = (size - (box.bottom - box.top)) / 2 - box.top;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            monogram.Draw(&disc, x + dx, baseline + dy, "Q", White);
    monogram.Draw(&disc, x, baseline, "Q", Navy);

    picture->Paste(disc, left, top, Fuchsia);
}

}  // namespace art
