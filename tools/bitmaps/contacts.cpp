// The contacts of the main screen: three offices, each under a bold heading.
#include <string>
#include <vector>

#include "fonts.h"
#include "pictures.h"

namespace art {

namespace {

struct Office {
    const char* heading;
    std::vector<const char*> lines;
};

}  // namespace

Picture DrawContacts()
{
    // Text is Windows-1252 bytes. A hex escape takes in every hex digit after it, so a literal is
    // split where the next letter is one: "\xFA" followed by "blica" in one piece would read the b
    // as part of the number.
    const std::vector<Office> offices = {
        {"Sede",
         {"Av. da Rep\xFA"
          "blica, 48 - 6\xBA",
          "1050 LISBOA", "Telefone: (01) 793 40 00", "Fax: (01) 793 40 99", "Telex: 62155 QUILV P"}},
        {"Loja Quilvar",
         {"Centro Comercial Amoreiras", "Loja 2045", "1070 LISBOA", "Telefone: (01) 386 12 40",
          "Fax: (01) 386 12 49", "Das 10h00 \xE0s 19h00"}},
        {"Delega\xE7\xE3o Norte",
         {"R. de S\xE1 da Bandeira, 331 - 3\xBA", "4000 PORTO", "Telefone: (02) 208 55 10",
          "Fax: (02) 208 55 19"}},
    };

    // The blocks share the height evenly: equal gaps above, between and below.
    const int width = 191, height = 360, lineStep = 14, headingStep = 20, textLeft = 10;
    // Three headings and fifteen lines take 3 * 20 + 15 * 14 = 270 rows.
    int used = 0;
    for (const Office& office : offices)
        used += headingStep + lineStep * static_cast<int>(office.lines.size());
    // One more gap than there are blocks: (360 - 270) / 4 = 22. The division drops 2 rows, which
    // end up below the last block.
    const int gap = (height - used) / static_cast<int>(offices.size() + 1);

    Picture p(width, height, LightGrey);
    int top = gap;
    for (const Office& office : offices) {
        // Eleven rows bring the pen from the block's top down to the heading's baseline.
        int baseline = top + 11;
        CaptionFont().DrawCentred(&p, width / 2, baseline, office.heading, Black);
        TextBox heading = CaptionFont().Measure(office.heading);
        // The rule follows the heading's measured ink and sticks out 6 pixels on either side.
        int ruleHalf = (heading.right - heading.left) / 2 + 6;
        p.HLine(width / 2 - ruleHalf, width / 2 + ruleHalf, baseline + 4, Black);
        baseline += headingStep;
        for (const char* line : office.lines) {
            TextFont().Draw(&p, textLeft, baseline, line, Black);
            baseline += lineStep;
        }
        // Must add up the same heights as `used`, or the blocks drift from the even spacing: the
        // tops come to 22, 134 and 260.
        top += headingStep + lineStep * static_cast<int>(office.lines.size()) + gap;
    }
    return p;
}

}  // namespace art
