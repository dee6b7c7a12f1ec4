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
    const std::vector<Office> offices = {
        {"Sede",
         {"Av. da Rep\xFA" "blica, 48 - 6\xBA", "1050 LISBOA", "Telefone: (01) 793 40 00", "Fax: (01) 793 40 99",
          "Telex: 62155 QUILV P"}},
        {"Loja Quilvar",
         {"Centro Comercial Amoreiras", "Loja 2045", "1070 LISBOA", "Telefone: (01) 386 12 40",
          "Fax: (01) 386 12 49", "Das 10h00 \xE0s 19h00"}},
        {"Delega\xE7\xE3o Norte",
         {"R. de S\xE1 da Bandeira, 331 - 3\xBA", "4000 PORTO", "Telefone: (02) 208 55 10",
          "Fax: (02) 208 55 19"}},
    };

    const int width = 191, lineStep = 14, blockGap = 22, textLeft = 10;
    Picture p(width, 360, LightGrey);
    int baseline = 22;
    for (const Office& office : offices) {
        CaptionFont().DrawCentred(&p, width / 2, baseline, office.heading, Black);
        TextBox heading = CaptionFont().Measure(office.heading);
        int ruleHalf = (heading.right - heading.left) / 2 + 6;
        p.HLine(width / 2 - ruleHalf, width / 2 + ruleHalf, baseline + 4, Black);
        baseline += lineStep + 6;
        for (const char* line : office.lines) {
            TextFont().Draw(&p, textLeft, baseline, line, Black);
            baseline += lineStep;
        }
        baseline += blockGap;
    }
    return p;
}

}  // namespace art
