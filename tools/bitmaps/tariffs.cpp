// The tariff table of the international links screen: prices by zone, a
// footnote, and beside it the set-up charge and the speed surcharges.
#include <string>
#include <vector>

#include "fonts.h"
#include "pictures.h"

namespace art {

// Every position is a fixed pixel coordinate: the title and grid keep left of the rule at column
// 392, the notes right of it. A longer text or wider zone has to be checked against these limits
// by hand.
Picture DrawTariffs()
{
    Picture p(596, 114, LightGrey);
    const Lettering& bold = CaptionFont();
    const Lettering& text = TextFont();

    // Accented letters are single bytes written as hex escapes. Such an escape runs on through any
    // hex digits, so a letter from A to F straight after one would need the literal split.
    TitleFont().Draw(&p, 4, 13, "PRE\xC7OS", Black);
    p.HLine(2, 384, 18, Grey);

    // The grid: a label column and five zones.
    const int gridLeft = 4, labelWidth = 82, zoneWidth = 59, rowHeight = 16, gridTop = 25;
    // This comes to 4 + 82 + 5 * 59 = 381, just short of the title rule's end at 384.
    const int gridRight = gridLeft + labelWidth + 5 * zoneWidth;
    const int gridBottom = gridTop + 3 * rowHeight;
    const char* const rows[2] = {"MINUTO*", "KSEGM."};
    // The first index follows the order of `rows`, the second is the zone number.
    const char* const prices[2][5] = {
        {"4$50", "27$00", "52$00", "86$00", "118$00"},
        {"3$20", "19$00", "31$00", "48$00", "65$00"},
    };
    // Four lines bound the three rows, at 25, 41, 57 and 73.
    for (int r = 0; r <= 3; ++r)
        p.HLine(gridLeft, gridRight, gridTop + r * rowHeight, Black);
    p.VLine(gridLeft, gridTop, gridBottom, Black);
    for (int z = 0; z <= 5; ++z)
        p.VLine(gridLeft + labelWidth + z * zoneWidth, gridTop, gridBottom, Black);
    for (int z = 0; z < 5; ++z) {
        // Zone 0 is centred on column 4 + 82 + 29 = 115, and each further zone lies 59 to the
        // right.
        int centre = gridLeft + labelWidth + z * zoneWidth + zoneWidth / 2;
        bold.DrawCentred(&p, centre, gridTop + 12, "ZONA " + std::to_string(z), Black);
        for (int r = 0; r < 2; ++r)
            text.DrawCentred(&p, centre, gridTop + (r + 1) * rowHeight + 12, prices[r][z], Black);
    }
    for (int r = 0; r < 2; ++r)
        bold.Draw(&p, gridLeft + 5, gridTop + (r + 1) * rowHeight + 12, rows[r], Black);

    text.Draw(&p, 4, 88, "* Acesso ass\xEDncrono (X.28) pela rede telef\xF3nica: ao pre\xE7o", Black);
    text.Draw(&p, 4, 102, "   do minuto soma-se o custo da chamada local.", Black);

    // The notes on the right, apart behind a rule.
    p.VLine(392, 4, 109, Grey);
    // The labels, the amounts and the rule between the two notes share these edges, so the column
    // is moved or widened here.
    const int noteLeft = 402, noteRight = 590;
    bold.Draw(&p, noteLeft, 16, "Estabelecimento de chamada", Black);
    text.Draw(&p, noteLeft, 30, "Por cada chamada", Black);
    text.DrawRight(&p, noteRight, 30, "10$00", Black);
    p.HLine(noteLeft, noteRight, 40, Grey);
    bold.Draw(&p, noteLeft, 56, "Sobretaxas de velocidade", Black);
    text.Draw(&p, noteLeft, 70, "Acesso a 2400 bit/s", Black);
    text.DrawRight(&p, noteRight, 70, "+ 20%", Black);
    text.Draw(&p, noteLeft, 84, "Acesso a 9600 bit/s", Black);
    text.DrawRight(&p, noteRight, 84, "+ 45%", Black);
    text.Draw(&p, noteLeft, 101, "Sobre o minuto e o KSEGM.", Grey);
    return p;
}

}  // namespace art
