/*
 * Writes small Lig_Int.txt files, runs ReadLiga on them and compares the stored records field by
 * field. Records are numbered from 0 and numlig holds the number of the last one, not how many
 * there are, so three lines leave 2. Tests that loop over several files release and clear the
 * store before each, since the reader leaves its result in globals.
 */
#include "catalogue_fixture.h"

namespace {

using Ligacoes = CatalogueTest;

std::string Line(int i)
{
    return "PAIS" + std::to_string(i) + ";REDE" + std::to_string(i) + ";" + std::to_string(1000 + i) + ";" +
           std::to_string(i % 5) + "\r\n";
}

void ExpectLine(const LIGA& l, int i)
{
    EXPECT_STREQ(l.Pais, ("PAIS" + std::to_string(i)).c_str());
    EXPECT_STREQ(l.Nome, ("REDE" + std::to_string(i)).c_str());
    EXPECT_STREQ(l.Num, std::to_string(1000 + i).c_str());
    EXPECT_STREQ(l.Cod, std::to_string(i % 5).c_str());
}

TEST_F(Ligacoes, ReadsTheExample)
{
    Write("Lig_Int.txt", Lines({"ALEMANHA;REDE ALFA;1234;1", "ESPANHA;REDE BETA;2345;2", "JAPAO;;3456;4"}));
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_EQ(numlig, 2);
    EXPECT_STREQ(Liga(0).Pais, "ALEMANHA");
    EXPECT_STREQ(Liga(0).Nome, "REDE ALFA");
    EXPECT_STREQ(Liga(1).Num, "2345");
    EXPECT_STREQ(Liga(2).Pais, "JAPAO");
    EXPECT_STREQ(Liga(2).Nome, "");
    EXPECT_STREQ(Liga(2).Cod, "4");
}

TEST_F(Ligacoes, ALineWithTwoSeparatorsRunsIntoTheNext)
{
    // The third field runs to the next semicolon, which stands after ITALIA, and is cut to seven
    // characters; the fourth takes the rest of that line, X;Y;3, and keeps only its X.
    Write("Lig_Int.txt", Lines({"FRANCA;REDE;12", "ITALIA;X;Y;3", "SUICA;R;9;1"}));
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_EQ(numlig, 1);
    EXPECT_STREQ(Liga(0).Num, "12\r\nITA");  // cut to its member
    EXPECT_STREQ(Liga(0).Cod, "X");
    EXPECT_STREQ(Liga(1).Pais, "SUICA");
}

TEST_F(Ligacoes, FieldsLongerThanTheirMembersAreCutToFit)
{
    Write("Lig_Int.txt", Lines({std::string(40, 'P') + ";" + std::string(30, 'N') + ";123456789;AB"}));
    ASSERT_EQ(ReadLiga(), 1);
    LIGA l = Liga(0);
    EXPECT_EQ(std::string(l.Pais), std::string(24, 'P'));
    EXPECT_EQ(std::string(l.Nome), std::string(19, 'N'));
    EXPECT_STREQ(l.Num, "1234567");
    EXPECT_STREQ(l.Cod, "A");
}

// Shifting the lines a byte at a time puts the 1000-byte boundary at every
// place of a record, between a CR and its LF too, and makes the file end
// exactly at the end of a chunk.
TEST_F(Ligacoes, RecordsAcrossTheChunkBoundary)
{
    for (int shift = 0; shift < 60; shift++) {
        SCOPED_TRACE(shift);
        ReleaseCatalogue();
        ClearStore();
        std::string file = "X" + std::string(shift, 'x') + ";A;1;0\r\n";
        int lines = 1;
        // Line gives 20 bytes for one-digit numbers and 22 for two-digit ones, so 60 shifts move
        // the boundary through more than two whole records.
        while (file.size() < 1040)
            file += Line(lines++);
        Write("Lig_Int.txt", file);
        ASSERT_EQ(ReadLiga(), 1);
        ASSERT_EQ(numlig, lines - 1);
        for (int i = 1; i < lines; i++)
            ExpectLine(Liga(i), i);
    }
}

TEST_F(Ligacoes, AFileEndingAtTheEndOfAChunkCountsOnlyItsLines)
{
    for (size_t size : {999, 1000, 1001, 2000}) {
        SCOPED_TRACE(size);
        ReleaseCatalogue();
        ClearStore();
        std::string file;
        int lines = 0;
        while (file.size() + Line(lines).size() + 12 <= size)
            file += Line(lines++);
        // For a size of 1000, 45 lines take 970 bytes and this start with its CR LF takes 13,
        // which leaves 17 nines to fill.
        std::string last = "ULTIMO;R;1;";
        last += std::string(size - file.size() - last.size() - 2, '9') + "\r\n";
        file += last;
        ASSERT_EQ(file.size(), size);
        Write("Lig_Int.txt", file);
        ASSERT_EQ(ReadLiga(), 1);
        EXPECT_EQ(numlig, lines);
        EXPECT_STREQ(Liga(lines).Pais, "ULTIMO");
    }
}

TEST_F(Ligacoes, TwentyFiveLinesGiveTwentyFour)
{
    std::string file;
    for (int i = 0; i < 25; i++)
        file += Line(i);
    Write("Lig_Int.txt", file);
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_EQ(numlig, 24);
    ExpectLine(Liga(24), 24);
}

TEST_F(Ligacoes, ALineEndedByACrAloneAtTheEndOfTheFileIsRead)
{
    // The first line's CR LF settles the form of the file, so the CR alone at its end still closes
    // a record.
    Write("Lig_Int.txt", Line(0) + "FIM;R;1;2\r");
    ASSERT_EQ(ReadLiga(), 1);
    EXPECT_EQ(numlig, 1);
    EXPECT_STREQ(Liga(1).Cod, "2");
}

}  // namespace
