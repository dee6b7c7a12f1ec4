// The service list's folder icons, drawn pixel by pixel.
#include <string>

#include "pictures.h"

namespace art {

namespace {

// '.' white (shows through), '#' black, 'o' olive, 'y' yellow.
Picture FromRows(const char* const rows[12])
{
    Picture p(16, 12, White);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            char c = rows[y][x];
            p.Set(x, y, c == '#' ? Black : c == 'o' ? Olive : c == 'y' ? Yellow : White);
        }
    return p;
}

}  // namespace

Picture DrawClosedFolder()
{
    static const char* const rows[12] = {
        "................", ".####...........", "#oooo#..........", "#ooooo#########.",
        "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.",
        "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "#yyyyyyyyyyyyy#.", "###############.",
    };
    return FromRows(rows);
}

Picture DrawOpenFolder()
{
    // The olive back stands up behind a yellow front flap that leans away.
    static const char* const rows[12] = {
        "................", ".####...........", "#oooo#######....", "#ooooooooooo#...",
        "#oo#############", "#o#yyyyyyyyyyy#.", "#o#yyyyyyyyyyy#.", "##yyyyyyyyyyy#..",
        "##yyyyyyyyyyy#..", "#yyyyyyyyyyy#...", "#yyyyyyyyyyy#...", "#############...",
    };
    return FromRows(rows);
}

}  // namespace art
