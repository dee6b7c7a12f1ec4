// The screen titles: the same bold lettering on light grey, from the left edge.
#include "fonts.h"
#include "pictures.h"

namespace art {

void DrawTitleText(Picture* picture, int x, int y, const std::string& text)
{
    const Lettering& font = TitleFont();
    font.Draw(picture, x - font.Measure(text).left, y, text, Black);
}

Picture DrawTitle(const std::string& text, int width, int height)
{
    // Capitals start on the same window row for every title: the short
    // strip sits 3 rows lower on the screen than the tall ones.
    Picture p(width, height, LightGrey);
    DrawTitleText(&p, 1, height < 16 ? 10 : 13, text);
    return p;
}

}  // namespace art
