/*
 * Checks how ReadTema turns lstbds.txt into an array of themes and one flat array of names, in
 * which First and Num mark the stretch that belongs to each theme. A test writes the file, calls
 * ReadTema, then looks at numtema, at Tema(i) and, in several tests, at the names that Entries
 * collects. The results live in globals, so tests that read several files call ReleaseCatalogue
 * and ClearStore before each one.
 */
#include "catalogue_fixture.h"

namespace {

using Temas = CatalogueTest;

// Walks the flat array from 0 through the slot just past the last theme's names, which holds its
// closing line. For First 2 and Num 1 that is i = 0 to 3, four entries. Without an array the list
// is empty.
std::vector<std::optional<std::string>> Entries()
{
    std::vector<std::optional<std::string>> out;
    if (!hGblTemaBd)
        return out;
    // numtema is the index of the last theme, not a count, so one theme gives 0.
    TEMA last = CatalogueTest::Tema(numtema);
    for (LONG i = 0; i <= last.First + last.Num; i++)
        out.push_back(CatalogueTest::TemaBd(i));
    return out;
}

using Names = std::vector<std::optional<std::string>>;

TEST_F(Temas, ReadsTheExample)
{
    Write("lstbds.txt", Lines({"[ECONOMIA]", "BASE ALFA", "BASE GAMA", "", "[SAUDE]", "BASE BETA", ""}));
    ASSERT_EQ(ReadTema(), 1);
    EXPECT_EQ(numtema, 1);
    EXPECT_STREQ(Tema(0).Tema, "[ECONOMIA]");
    EXPECT_EQ(Tema(0).First, 0);
    EXPECT_EQ(Tema(0).Num, 2);
    EXPECT_STREQ(Tema(1).Tema, "[SAUDE]");
    EXPECT_EQ(Tema(1).First, 2);
    EXPECT_EQ(Tema(1).Num, 1);
    // The final "" is the closing line of the last theme. The closing line of [ECONOMIA] left no
    // entry, since [SAUDE] begins at index 2.
    EXPECT_EQ(Entries(), (Names{"BASE ALFA", "BASE GAMA", "BASE BETA", ""}));
}

TEST_F(Temas, BlockShapes)
{
    struct Theme {
        const char* line;
        LONG first, num;
    };
    struct Case {
        const char* name;
        std::string file;
        std::vector<Theme> themes;
        Names entries;
    } cases[] = {
        {"closing line missing: the last name closes the block",
         Lines({"[A]", "X1", "X2", "[B]", "Y1", ""}),
         {{"[A]", 0, 1}, {"[B]", 1, 1}},
         {"X1", "Y1", ""}},
        {"body of only the closing line",
         Lines({"[A]", "", "[B]", "Y1", ""}),
         {{"[A]", 0, 0}, {"[B]", 0, 1}},
         {"Y1", ""}},
        {"a [ line right after the theme line is a name",
         Lines({"[A]", "[B]", "Y1", ""}),
         {{"[A]", 0, 2}},
         {"[B]", "Y1", ""}},
        {"the first line is a theme line whatever it begins with",
         Lines({"TEMA", "N", ""}),
         {{"TEMA", 0, 1}},
         {"N", ""}},
        {"a theme line longer than the member is cut",
         Lines({"[" + std::string(40, 'T') + "]", "N", ""}),
         {{"[TTTTTTTTTTTTTTTTTTTTTTTTTTTT", 0, 1}},
         {"N", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseCatalogue();
        ClearStore();
        Write("lstbds.txt", c.file);
        ASSERT_EQ(ReadTema(), 1);
        ASSERT_EQ(numtema + 1, static_cast<LONG>(c.themes.size()));
        for (size_t i = 0; i < c.themes.size(); i++) {
            EXPECT_STREQ(Tema(i).Tema, c.themes[i].line);
            EXPECT_EQ(Tema(i).First, c.themes[i].first);
            EXPECT_EQ(Tema(i).Num, c.themes[i].num);
        }
        EXPECT_EQ(Entries(), c.entries);
    }
}

TEST_F(Temas, AThemeLineAloneLeavesNoNames)
{
    Write("lstbds.txt", "[A]\r\n");
    ASSERT_EQ(ReadTema(), 1);
    EXPECT_EQ(numtema, 0);
    EXPECT_STREQ(Tema(0).Tema, "[A]");
    EXPECT_EQ(Tema(0).Num, 0);
    EXPECT_EQ(hGblTemaBd, 0u);
}

TEST_F(Temas, AnEmptyFileGivesOneEmptyTheme)
{
    Write("lstbds.txt", "");
    ASSERT_EQ(ReadTema(), 1);
    EXPECT_EQ(numtema, 0);
    EXPECT_STREQ(Tema(0).Tema, "");
    EXPECT_EQ(hGblTemaBd, 0u);
}

// Blocks of many names cut by the 1000-byte boundary at every line are
// stored once, whole, with the First they would have in one chunk; the names
// the first, partial cut stored stay owned (the fixture counts the blocks).
TEST_F(Temas, BlocksAcrossTheChunkBoundary)
{
    // Each T block is 130 bytes: 6 for its theme line, 122 for twelve names and 2 for the closing
    // line. Steps of 3 are shorter than a name line of 10 or 11 bytes, so the cut moves through
    // the names without jumping over a whole one.
    for (int pad = 0; pad < 120; pad += 3) {
        SCOPED_TRACE(pad);
        ReleaseCatalogue();
        ClearStore();
        std::string file = Lines({"[PRIMEIRO]", std::string(800 + pad, 'p'), ""});
        Names want = {std::string(800 + pad, 'p')};
        for (int t = 0; t < 3; t++) {
            file += "[T" + std::to_string(t) + "]\r\n";
            for (int n = 0; n < 12; n++) {
                std::string name = "BASE " + std::to_string(t) + "." + std::to_string(n);
                file += name + "\r\n";
                want.push_back(name);
            }
            file += "\r\n";
        }
        want.push_back("");
        Write("lstbds.txt", file);
        ASSERT_EQ(ReadTema(), 1);
        ASSERT_EQ(numtema, 3);
        for (int t = 0; t < 3; t++) {
            EXPECT_STREQ(Tema(t + 1).Tema, ("[T" + std::to_string(t) + "]").c_str());
            EXPECT_EQ(Tema(t + 1).First, 1 + 12 * t);
            EXPECT_EQ(Tema(t + 1).Num, 12);
        }
        EXPECT_EQ(Entries(), want);
        // 37 names and one closing entry make 38: names stored by a partial cut add no slots.
        EXPECT_EQ(GlobalSize(hGblTemaBd) / sizeof(TEMABD), want.size());
    }
}

TEST_F(Temas, ABlockOfExactly999BytesIsRead)
{
    std::string block = Lines({"[A]", "", ""});
    // The first pass measures the theme with an empty name; the second fills the rest up to 999
    // bytes with the name.
    block = Lines({"[A]", std::string(999 - block.size(), 'n'), ""});
    ASSERT_EQ(block.size(), 999u);
    Write("lstbds.txt", block + Lines({"[B]", "M", ""}));
    ASSERT_EQ(ReadTema(), 1);
    EXPECT_EQ(numtema, 1);
    EXPECT_EQ(Tema(1).First, 1);
}

}  // namespace
