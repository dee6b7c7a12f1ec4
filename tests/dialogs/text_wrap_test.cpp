// Word wrapping of message box texts, measured one pixel per character.
#include "platform/dialogs/text_wrap.h"

#include <gtest/gtest.h>

namespace {

// Makes a width a plain character count, so the expected breaks can be checked by hand without a
// font.
int OnePixelEach(std::string_view s)
{
    return static_cast<int>(s.size());
}

// One text, the width allowed and the lines expected, in order.
struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrapTextTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksIntoLines)
{
    const WrapCase& c = GetParam();
    // Compares the whole list, so a missing or extra empty line fails as well.
    EXPECT_EQ(platform::WrapText(c.text, c.width, OnePixelEach), c.lines);
}

// In BreaksBetweenWords the width is 11: "O ficheiro" takes 10, and "SERV.TXT" with the next word
// would take 12, so each starts its own line. A word longer than the width is cut into pieces, and
// a width of 0 still takes one character per line. A line end at the very end leaves an empty last
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    testing::Values(WrapCase{"Empty", "", 10, {""}},
                    WrapCase{"FitsOnOneLine", "Deseja sair?", 20, {"Deseja sair?"}},
                    WrapCase{"ExactWidth", "abc def", 7, {"abc def"}},
                    WrapCase{"BreaksBetweenWords",
                             "O ficheiro SERV.TXT n\xE3o existe",
                             11,
                             {"O ficheiro", "SERV.TXT", "n\xE3o existe"}},
                    WrapCase{"DropsSpacesAtBreak", "abc    def", 5, {"abc", "def"}},
                    WrapCase{"KeepsInnerSpacing", "a  b", 10, {"a  b"}},
                    WrapCase{"SplitsLongWord", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    WrapCase{"LongWordAfterShort", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
                    WrapCase{"CrLfBreaks", "one\r\ntwo", 20, {"one", "two"}},
                    WrapCase{"LoneLfAndCrBreak", "a\nb\rc", 20, {"a", "b", "c"}},
                    WrapCase{"BlankLineKept", "a\r\n\r\nb", 20, {"a", "", "b"}},
                    WrapCase{"TrailingLineEnd", "a\r\n", 20, {"a", ""}},
                    WrapCase{"ZeroWidthStillProgresses", "ab", 0, {"a", "b"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
