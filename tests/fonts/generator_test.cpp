// The faces drawn as text: what the reader takes and refuses, the metrics
// their glyphs give, and the generator still making exactly the committed
// font files from them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "font_set.h"
#include "glyph_source.h"
#include "platform/gdi/font_resources.h"

namespace {

using fontgen::GlyphSource;
using platform::Glyph;
using platform::MappedFont;

// Opens in binary mode so that no line-ending translation alters the bytes. A file that cannot be
// opened gives an empty vector, which then fails the comparison with the generated bytes.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads one face from the source directory. gtest's ASSERT macros need a function that returns
// void, so this one reports with EXPECT and still returns the face; a caller must check `font`
// before dereferencing it.
GlyphSource Committed(const char* source)
{
    std::string error;
    GlyphSource face = fontgen::LoadGlyphSource(std::string(QUILVAR_FONT_SOURCES) + "/" + source, &error);
    EXPECT_TRUE(face.font) << error;
    return face;
}

bool Ink(const Glyph& g, int x, int y)
{
    // Bits are stored one byte per pixel, row after row. Here x and y count from the corner of the
    // glyph's bitmap, not from the cell.
    return g.bits[size_t(y) * g.width + x] != 0;
}

// The cell rows holding ink: [first, last], or {cell, -1} for none.
std::pair<int, int> InkRows(const Glyph& g)
{
    int first = g.height, last = -1;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (Ink(g, x, y)) {
                // Adding `top` turns a bitmap row into a cell row: with a top of 2, ink in bitmap
                // rows 1 to 4 of a five-row glyph gives {3, 6}.
                first = std::min(first, g.top + y);
                last = std::max(last, g.top + y);
            }
    return {first, last};
}

TEST(FontGenerator, ReproducesTheCommittedFilesByteForByte)
{
    std::string error;
    const std::vector<fontgen::FontFileBytes> files = fontgen::MakeFontSet(QUILVAR_FONT_SOURCES, &error);
    // An empty set must stop the test here, because the loop below would otherwise pass without
    // comparing anything.
    ASSERT_FALSE(files.empty()) << error;
    for (const fontgen::FontFileBytes& file : files) {
        // Comparing inside EXPECT_TRUE keeps the font bytes out of the report, so the message with
        // the command to run stands out.
        EXPECT_TRUE(ReadFile(std::string(QUILVAR_FONT_SOURCES) + "/" + file.name) == file.bytes)
            << file.name << " differs from what its source makes; run quilvar-fonts resources/fonts "
            << "docs/fonts.png and compare the screens";
    }
}

TEST(FontGenerator, ThePlatformBindsInEveryFileOfTheSet)
{
    std::string error;
    std::set<std::string> made, bound;
    for (const fontgen::FontFileBytes& file : fontgen::MakeFontSet(QUILVAR_FONT_SOURCES, &error))
        made.insert(file.name);
    for (const platform::FontResource& resource : platform::FontResources())
        bound.insert(resource.name);
    // Comparing sets catches a difference in either direction: a file made but not bound in, and a
    // bound resource that no source makes. Order does not matter.
    EXPECT_EQ(bound, made);
}

// The published metrics of the two faces, measured from their glyphs: the
// cell from the rows, the ascent from the capitals and small letters that
// stand on the baseline, the widths from the advances.
TEST(FontFaces, TheGlyphsHaveThePublishedMetrics)
{
    const struct {
        const char* source;
        int cell, ascent, average, maximum, weight;
    } cases[] = {
        {fontgen::kRegularSource, 13, 11, 5, 11, 400},
        {fontgen::kSystemSource, 16, 13, 7, 14, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const GlyphSource face = Committed(c.source);
        ASSERT_TRUE(face.font);
        const MappedFont& font = *face.font;
        int letters = 0, widest = 0;
        for (int b = 0; b < 256; ++b) {
            const Glyph& g = font.GlyphFor(static_cast<unsigned char>(b));
            // The bitmap of each of the 256 bytes, drawn or not, must reach exactly to the bottom
            // row of the cell.
            EXPECT_EQ(g.top + g.height, c.cell) << b;
            widest = std::max(widest, g.advance);
            if (b >= 'a' && b <= 'z')
                letters += g.advance;
        }
        // Rows count from 0, so the last inked row plus one is the number of rows above the
        // baseline: an ascent of 11 means these characters end in row 10.
        for (unsigned char b : {'H', 'x', 'o', 'E', 'n', '0'})
            EXPECT_EQ(InkRows(font.GlyphFor(b)).second + 1, c.ascent) << b << " stands on the baseline";
        // Descenders must reach the last cell row, which is row 12 in the cell of 13, so the
        // descent is no taller than the letters need.
        for (unsigned char b : {'g', 'p', 'y'})
            EXPECT_EQ(InkRows(font.GlyphFor(b)).second, c.cell - 1) << b << " uses the whole descent";
        // Adding 13, half of 26, rounds the integer division to the nearest value: advances that
        // sum to 142 give 155 / 26 = 5, while 143 gives 156 / 26 = 6.
        EXPECT_EQ((letters + 13) / 26, c.average);
        EXPECT_EQ(widest, c.maximum);
        const platform::FontMetrics& m = font.Metrics();
        // Put side by side as vectors, the five declared metrics appear together in a failure,
        // next to the values measured above.
        EXPECT_EQ(std::vector<int>({m.height, m.ascent, m.aveCharWidth, m.maxCharWidth, m.weight}),
                  std::vector<int>({c.cell, c.ascent, c.average, c.maximum, c.weight}));
        EXPECT_EQ(font.Family(), "Quilvar Sans");
    }
}

// Every character the code page defines is drawn, none as the default box;
// accents stay in the cell, clear of its top row (the line above) and above
// their letter.
TEST(FontFaces, EveryDefinedCharacterHasAGlyphOfItsOwn)
{
    for (const char* source : {fontgen::kRegularSource, fontgen::kSystemSource}) {
        SCOPED_TRACE(source);
        const GlyphSource face = Committed(source);
        ASSERT_TRUE(face.font);
        const MappedFont& font = *face.font;
        const Glyph& fallback = font.GlyphFor(fontgen::kDefaultChar);
        int defined = 0;
        for (int b = 0; b < 256; ++b) {
            const Glyph& g = font.GlyphFor(static_cast<unsigned char>(b));
            const bool same = g.bits == fallback.bits && g.advance == fallback.advance;
            // The equality checks both directions. A byte without a character must show the
            // default box, and a byte with one must differ from the box in its pixels or its
            // advance.
            EXPECT_EQ(same, !fontgen::IsPrintableWindows1252(static_cast<unsigned char>(b))) << b;
            defined += fontgen::IsPrintableWindows1252(static_cast<unsigned char>(b));
            EXPECT_GE(InkRows(g).first, 1) << b << " touches the line above";
        }
        // Of 256 bytes, Windows-1252 gives no printable character to the 32 control codes, to 0x7F
        // and to five unassigned bytes: 256 - 38 = 218.
        EXPECT_EQ(defined, 218);

        const struct {
            unsigned char accented, letter;
        } portuguese[] = {
            {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'}, {0xC3, 'A'}, {0xC9, 'E'}, {0xCA, 'E'},
            {0xCD, 'I'}, {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'}, {0xDA, 'U'}, {0xE0, 'a'},
            {0xE1, 'a'}, {0xE2, 'a'}, {0xE3, 'a'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xF3, 'o'},
            {0xF4, 'o'}, {0xF5, 'o'}, {0xFA, 'u'}, {0xED, 'x'},  // the dotless stem of í starts at the
                                                                 // x-height
        };
        for (const auto& p : portuguese) {
            // Rows grow downwards, so the difference is how many rows higher the accented
            // character starts. A letter starting in row 4 whose accented form starts in row 2
            // gives 2, the least accepted.
            const int gap = InkRows(font.GlyphFor(p.letter)).first - InkRows(font.GlyphFor(p.accented)).first;
            EXPECT_GE(gap, 2) << int(p.accented) << " shows its accent above " << p.letter;
        }
        for (unsigned char cedilla : {0xC7, 0xE7}) {
            // The cedilla must hang below the baseline on which a plain 'c' ends. The same 'c'
            // serves for the capital, since both stand on that baseline, and the next check keeps
            // the mark within the cell.
            EXPECT_GT(InkRows(font.GlyphFor(cedilla)).second, InkRows(font.GlyphFor('c')).second)
                << int(cedilla);
            EXPECT_LT(InkRows(font.GlyphFor(cedilla)).second, font.Metrics().height);
        }
    }
}

// A small face every test below breaks in one place.
std::string SmallFace()
{
    // The default block is fully inked while the letters have a single pixel in each block's first
    // row, or two in 'm', so a test can tell from the bits which block a byte received.
    std::string text =
        "# a face of two-pixel cells\n"
        "face Tiny\ncopyright nobody\nweight 400\ncell 2\nascent 2\ninternal-leading 0\nexternal-leading 0\n"
        "default\n##\n##\n";
    for (int b = 0; b < 256; ++b) {
        // Bytes without a character get no block, because the reader refuses a block for them;
        // they fall back to the default one.
        if (!fontgen::IsPrintableWindows1252(static_cast<unsigned char>(b)))
            continue;
        char line[32];
        std::snprintf(line, sizeof line, "\nchar 0x%02X\n", b);
        text += line;
        // 'm' is four pixels wide and the others two, so that the widest and the average advance
        // differ.
        text += b == 'm' ? "#.#.\n#.#.\n" : "#.\n..\n";
    }
    return text;
}

// Changes the first occurrence only. Text that is not found is reported, because an unchanged
// source would leave the calling case without the mistake it is meant to hold.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(GlyphSource, ReadsTheHeaderAndEveryBlock)
{
    std::string error;
    const GlyphSource face = fontgen::ReadGlyphSource(SmallFace(), &error);
    ASSERT_TRUE(face.font) << error;
    EXPECT_EQ(face.font->Family(), "Tiny");
    EXPECT_EQ(face.copyright, "nobody");
    EXPECT_EQ(face.font->GlyphFor('m').advance, 4);
    // Each mark becomes one byte, '#' as 1 and '.' as 0, so the two rows "#.#." give eight values.
    EXPECT_EQ(face.font->GlyphFor('m').bits, std::vector<uint8_t>({1, 0, 1, 0, 1, 0, 1, 0}));
    // 0x81 is unassigned in the code page and 0x05 is a control, so both must show the four inked
    // pixels of the default block.
    EXPECT_EQ(face.font->GlyphFor(0x81).bits, std::vector<uint8_t>({1, 1, 1, 1}));
    EXPECT_EQ(face.font->GlyphFor(0x05).bits, std::vector<uint8_t>({1, 1, 1, 1}));
    EXPECT_EQ(face.font->Metrics().maxCharWidth, 4);
    EXPECT_EQ(face.font->Metrics().aveCharWidth, 2) << "(25 * 2 + 4) / 26, rounded";
}

TEST(GlyphSource, RefusesAMistakeWithItsLine)
{
    const std::string good = SmallFace();
    // Each text is the good face with one change. In the short row, the first row sets the block's
    // width to 1, so the complaint is about the second, 2 long. Cutting three characters removes
    // the final "..\n" and leaves the last block with one row of two.
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"a short row", Replace(good, "char 0x41\n#.\n", "char 0x41\n#\n"),
         "a row 2 long in a block of rows 1 long"},
        {"a stray mark", Replace(good, "char 0x41\n#.\n", "char 0x41\n#x\n"), "a row holds only"},
        {"a missing block", Replace(good, "\nchar 0x41\n#.\n..\n", "\n"), "no block for 0x41"},
        {"a second block", good + "\nchar 0x41\n#.\n..\n", "a second block for 0x41"},
        {"an undefined byte", good + "\nchar 0x90\n#.\n..\n", "the code page has no character 0x90"},
        {"a control", good + "\nchar 0x0A\n#.\n..\n", "the code page has no character 0x0A"},
        {"no byte", good + "\nchar A\n#.\n..\n", "takes a byte as 0xHH"},
        {"the text ends in a block", good.substr(0, good.size() - 3), "the block ends after 1 of 2 rows"},
        {"no default", Replace(good, "default\n##\n##\n", ""), "no default block"},
        {"no cell", Replace(good, "cell 2\n", ""), "no cell before the first block"},
        {"an ascent below the cell", Replace(good, "ascent 2\n", "ascent 3\n"), "do not fit together"},
        {"a header line late", good + "\nweight 700\n", "\"weight\" after the first block"},
        {"a word for a number", Replace(good, "weight 400", "weight bold"), "\"weight\" takes a number"},
        {"an unknown line", Replace(good, "face Tiny", "family Tiny"), "unknown line \"family\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(fontgen::ReadGlyphSource(c.text, &error).font);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // atoi reads the digits at the start of the message and gives 0 when there are none, so
        // this demands a message that opens with a positive line number.
        EXPECT_GT(std::atoi(error.c_str()), 0) << "the error names its line: " << error;
    }
}

}  // namespace
