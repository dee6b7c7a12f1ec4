// Line breaking of the edit pane, with every character 5 pixels wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/text_layout.h"

namespace {

// Checks how platform::WrapText splits a text into lines for a given pane width and a table of
// character widths. Lines cuts the text at each returned start and length, so the cases compare
// readable strings instead of offsets. The table of cases runs with one shared set of equal
// widths, while the last test changes two entries in a table of its own.
struct Widths {
    int table[256];
    Widths()
    {
        for (int& w : table)
            w = 5;
    }
};

std::vector<std::string> Lines(const std::string& text, int width)
{
    static const Widths widths;
    std::vector<std::string> lines;
    for (const platform::TextLine& line : platform::WrapText(text, width, widths.table)) {
        lines.push_back(text.substr(line.start, line.length));
    }
    return lines;
}

using L = std::vector<std::string>;

TEST(TextLayoutTest, BreaksAtCrLfAndAtWordsThatDoNotFit)
{
    // Widths are in pixels: "aaa bbb" has 7 characters and takes 35, so it fits a pane of 35 and
    // breaks at 34. At width 0 a line still takes one character, as otherwise the wrapping could
    // not advance.
    struct Case {
        const char* what;
        std::string text;
        int width;
        L lines;
    } cases[] = {
        {"empty text is one line", "", 100, L{""}},
        {"short text", "abc", 100, L{"abc"}},
        {"CR LF breaks", "abc\r\ndef", 100, L{"abc", "def"}},
        {"a final CR LF opens an empty line", "abc\r\n", 100, L{"abc", ""}},
        {"empty lines between", "\r\n\r\n", 100, L{"", "", ""}},
        {"a lone LF is no break", "a\nb", 100, L{"a\nb"}},
        {"words that fit exactly", "aaa bbb ccc", 35, L{"aaa bbb", "ccc"}},
        {"one pixel short", "aaa bbb ccc", 34, L{"aaa", "bbb", "ccc"}},
        {"spaces at a break are swallowed", "aaa    bbb", 20, L{"aaa", "bbb"}},
        {"a paragraph keeps its indent", "  abc", 100, L{"  abc"}},
        {"a word wider than the pane is cut", "abcdefghij", 20, L{"abcd", "efgh", "ij"}},
        {"a pane narrower than a character", "ab", 0, L{"a", "b"}},
        {"wrapping goes on after a break", "aa bb\r\ncc dd", 10, L{"aa", "bb", "cc", "dd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
    }
}

TEST(TextLayoutTest, UsesEachCharactersOwnWidth)
{
    Widths widths;
    // The table is indexed by unsigned char, since a plain char may be signed and give a negative
    // index.
    widths.table[static_cast<unsigned char>('i')] = 1;
    widths.table[static_cast<unsigned char>('W')] = 9;
    std::string text = "iiii WW";
    std::vector<platform::TextLine> lines = platform::WrapText(text, 18, widths.table);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, 4u);
    // "iiii W" would be 4 + 5 + 9 = 18, but the whole word "WW" does not fit.
    EXPECT_EQ(text.substr(lines[1].start, lines[1].length), "WW");
}

}  // namespace
