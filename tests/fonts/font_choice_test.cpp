// Which raster font a request gets, on a small set of made-up faces.
#include "platform/gdi/font_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

FontFace Face(const char* name, int cell, int internalLeading, int weight)
{
    FontMetrics m{};
    m.height = cell;
    m.ascent = cell - 2;
    m.descent = 2;
    m.internalLeading = internalLeading;
    m.weight = weight;
    return {name, m};
}

class FontChoice : public testing::Test {
protected:
    FontChoice()
    {
        // Alpha: cells 12 and 20 in two weights, 16 in bold only. Beta: one 14-pixel cell.
        add("Alpha", 12, 2, FW_NORMAL);
        add("Alpha", 12, 2, FW_BOLD);
        add("Alpha", 16, 3, FW_BOLD);
        add("Alpha", 20, 4, FW_NORMAL);
        add("Alpha", 20, 4, FW_BOLD);
        add("Beta", 14, 1, FW_NORMAL);
    }

    // "Alpha 16 700" for the chosen font.
    std::string Chosen(const FontRequest& request) const
    {
        const int chosen = ChooseFont(faces_, request);
        if (chosen < 0)
            return "none";
        const FontFace& font = faces_[size_t(chosen)];
        return font.name + " " + std::to_string(font.metrics.height) + " " +
               std::to_string(font.metrics.weight);
    }

private:
    void add(const char* name, int cell, int leading, int weight)
    {
        faces_.push_back(Face(name, cell, leading, weight));
    }
    std::vector<FontFace> faces_;
};

TEST_F(FontChoice, ByNameThenNearestSizeThenNearestWeight)
{
    const struct {
        FontRequest request;
        const char* chosen;
    } cases[] = {
        {{"Alpha", 12, 0, FW_NORMAL}, "Alpha 12 400"},
        {{"alpha", 12, 0, FW_BOLD}, "Alpha 12 700"},    // letter case aside
        {{"Alpha", 16, 0, FW_NORMAL}, "Alpha 16 700"},  // the size before the weight
        {{"Alpha", 14, 0, FW_NORMAL}, "Alpha 12 400"},  // as near as 16: the smaller
        {{"Alpha", 15, 0, FW_BOLD}, "Alpha 16 700"},
        {{"Alpha", 19, 0, 600}, "Alpha 20 700"},
        {{"Alpha", 100, 0, FW_NORMAL}, "Alpha 20 400"},  // never scaled
        {{"Alpha", 1, 0, FW_BOLD}, "Alpha 12 700"},
        {{"Alpha", 20, 0, 550}, "Alpha 20 400"},    // as near to both weights: the lighter
        {{"Beta", 20, 0, FW_BOLD}, "Beta 14 400"},  // the named face, whatever it lacks
        // Ems are compared with the ems: 10, 13, 16 for Alpha.
        {{"Alpha", 0, 13, FW_NORMAL}, "Alpha 16 700"},
        {{"Alpha", 0, 12, FW_NORMAL}, "Alpha 16 700"},
        {{"Alpha", 0, 11, FW_NORMAL}, "Alpha 12 400"},
        {{"Beta", 0, 13, FW_NORMAL}, "Beta 14 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.face + " " + std::to_string(c.request.cellHeight) + "/" +
                     std::to_string(c.request.emHeight) + " " + std::to_string(c.request.weight));
        EXPECT_EQ(Chosen(c.request), c.chosen);
    }
}

TEST_F(FontChoice, AFaceNotInTheSetGetsTheNearestOfAllFaces)
{
    EXPECT_EQ(Chosen({"Gamma", 14, 0, FW_NORMAL}), "Beta 14 400");
    EXPECT_EQ(Chosen({"Gamma", 14, 0, FW_BOLD}), "Beta 14 400");
    EXPECT_EQ(Chosen({"Gamma", 13, 0, FW_BOLD}), "Alpha 12 700");
    EXPECT_EQ(Chosen({"", 0, 13, FW_NORMAL}), "Beta 14 400");  // the em of 14 - 1
    EXPECT_EQ(Chosen({"Alph", 17, 0, FW_NORMAL}), "Alpha 16 700");
}

TEST(FontChoiceWithoutFonts, ChoosesNothing)
{
    EXPECT_EQ(ChooseFont({}, {"Alpha", 12, 0, FW_NORMAL}), -1);
}

}  // namespace
}  // namespace platform
