/*
 * Draws two system icons in code and hands out one shared handle for each. SystemIcon makes an
 * icon when its number is first asked for and keeps the handle in a map for later calls. Both
 * pictures come from Disc, which draws the rim and the transparent corners and asks a callback for
 * the colour of each inner pixel.
 */
#include "platform/gdi/system_icons.h"

#include <cstdlib>
#include <map>
#include <string>

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

namespace {

constexpr int kSize = 32;
constexpr int kStopId = 32513;
constexpr int kQuestionId = 32514;

// A question mark, 10 x 15, '#' for ink.
constexpr const char* kQuestionMark[] = {
    "  ######  ", " ######## ", "###    ###", "###    ###", "      ### ",
    "     ###  ", "    ###   ", "    ###   ", "    ###   ", "          ",
    "          ", "    ###   ", "    ###   ", "    ###   ", "          ",
};

// A disc with a black rim on a transparent background; `paint` colours the inside.
template <class Paint>
Icon Disc(COLORREF fill, Paint paint)
{
    Icon icon;
    icon.colour.Resize(kSize, kSize, 0);
    // The mask starts transparent (1) everywhere; the loop clears it under the disc.
    icon.mask.assign(kSize * kSize, 1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Squared distance from the centre, in half pixels.
            int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
            // The centre lies between pixels 15 and 16, so doubled offsets stay whole. Pixel (15,
            // 1) gives 1 + 841 = 842, between 729 and 900: rim.
            int d2 = dx * dx + dy * dy;
            if (d2 > 30 * 30)
                continue;
            icon.mask[y * kSize + x] = 0;
            icon.colour.At(x, y) = d2 > 27 * 27 ? RGB(0, 0, 0) : paint(x, y, fill);
        }
    }
    return icon;
}

Icon StopIcon()
{
    return Disc(RGB(255, 0, 0), [](int x, int y, COLORREF fill) {
        // A white cross over the red disc.
        int a = x - y, b = x + y - (kSize - 1);
        // a is 0 on one diagonal and b on the other; the arms span columns 8 to 23.
        bool cross = std::abs(x - 15.5) < 8 && (std::abs(a) <= 2 || std::abs(b) <= 2);
        return cross ? RGB(255, 255, 255) : fill;
    });
}

Icon QuestionIcon()
{
    return Disc(RGB(255, 255, 255), [](int x, int y, COLORREF fill) {
        int gx = x - 11, gy = y - 8;
        if (gx >= 0 && gx < 10 && gy >= 0 && gy < 15) {
            const char* row = kQuestionMark[gy];
            if (static_cast<int>(std::char_traits<char>::length(row)) > gx && row[gx] == '#')
                return RGB(0, 0, 255);
        }
        return fill;
    });
}

}  // namespace

HICON SystemIcon(int id)
{
    static std::map<int, HICON> made;
    if (id != kStopId && id != kQuestionId)
        return 0;
    // Reached only for known numbers, so other ids add no map entry.
    HICON& handle = made[id];
    if (!handle)
        handle = AddObject(id == kStopId ? StopIcon() : QuestionIcon(), true);
    return handle;
}

}  // namespace platform::gdi
