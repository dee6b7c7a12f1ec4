/*
 * Builds serv.txt files, mostly through Record, runs ReadServ and checks either the stored records
 * or the box shown when it gives up. A record is four marked sections in a fixed order, closed by
 * an empty line, by the next [Ser] or by the end of the file. As numserv is the number of the last
 * record, counted from 0, a single record leaves it at 0.
 */
#include "catalogue_fixture.h"

namespace {

using Servicos = CatalogueTest;

// Only the marks get a CR LF here. Each argument brings its own line ends, so a test can leave a
// section unended or empty; a contact that is to close its record normally ends in two CR LFs.
std::string Record(const std::string& title, const std::string& level, const std::string& text,
                   const std::string& contact)
{
    return "[Ser]\r\n" + title + "[Niv]\r\n" + level + "[Txt]\r\n" + text + "[Cnt]\r\n" + contact;
}

TEST_F(Servicos, ReadsTheExample)
{
    Write("serv.txt", Lines({"[Ser]",
                             "Servi\xE7o Alfa",
                             "[Niv]",
                             "1",
                             "[Txt]",
                             "O servi\xE7o Alfa liga",
                             "dois computadores.",
                             "[Cnt]",
                             "Apoio: 01 111 11 11",
                             "",
                             "[Ser]",
                             "Alfa Mais",
                             "Vers\xE3o alargada do Alfa",
                             "[Niv]",
                             "2",
                             "[Txt]",
                             "Texto do Alfa Mais.",
                             "[Cnt]",
                             "Apoio: 01 222 22 22",
                             ""}));
    ASSERT_EQ(ReadServ(), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(numserv, 1);

    SERV s0 = Serv(0);
    EXPECT_EQ(s0.Nivel, 1);
    EXPECT_EQ(Text(s0.hGblN1), "Servi\xE7o Alfa");
    EXPECT_EQ(s0.hGblN2, 0u);
    // Line ends inside a text are kept; only the one that closes the section is dropped.
    EXPECT_EQ(Text(s0.hGblTexto), "O servi\xE7o Alfa liga\r\ndois computadores.");
    EXPECT_EQ(Text(s0.hGblCont), "Apoio: 01 111 11 11");

    SERV s1 = Serv(1);
    EXPECT_EQ(s1.Nivel, 2);
    EXPECT_EQ(Text(s1.hGblN1), "Alfa Mais");
    EXPECT_EQ(Text(s1.hGblN2), "Vers\xE3o alargada do Alfa");
    EXPECT_EQ(Text(s1.hGblTexto), "Texto do Alfa Mais.");
    EXPECT_EQ(Text(s1.hGblCont), "Apoio: 01 222 22 22");
}

TEST_F(Servicos, TitleLines)
{
    // For n2, nullopt stands for a record without a second title handle, and "" for a handle whose
    // text is empty. Lines after the second are dropped, as Tres is.
    struct Case {
        const char* section;
        const char* n1;
        std::optional<std::string> n2;
    } cases[] = {
        {"Um\r\n", "Um", std::nullopt},
        {"Um\r\nDois\r\nTres\r\n", "Um", "Dois"},
        {"Um\r\nDois", "Um", std::nullopt},  // second line not ended before [Niv]
        {"Um\r\n\r\n", "Um", ""},            // empty second line
        {"Um", "Um", ""},                    // no line end at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ReleaseCatalogue();
        ClearStore();
        Write("serv.txt", Record(c.section, "1\r\n", "T\r\n", "C\r\n\r\n"));
        ASSERT_EQ(ReadServ(), 1);
        SERV s = Serv(0);
        EXPECT_EQ(Text(s.hGblN1), c.n1);
        EXPECT_EQ(Text(s.hGblN2), c.n2);
        EXPECT_EQ(Text(s.hGblTexto), "T");
        EXPECT_EQ(Text(s.hGblCont), "C");
    }
}

TEST_F(Servicos, LevelIsTheFirstByteWhenItIsADigit)
{
    // Neither a space nor a letter is skipped to reach a digit, so " 3" gives 0. In the empty
    // section the byte after the mark's line is already the [ of [Txt], which is no digit, and the
    // text after it must still be found.
    struct Case {
        const char* section;
        int level;
    } cases[] = {{"7\r\n", 7}, {"0\r\n", 0}, {"9x\r\n", 9}, {"x\r\n", 0}, {" 3\r\n", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ReleaseCatalogue();
        ClearStore();
        Write("serv.txt", Record("T\r\n", c.section, "D\r\n", "C\r\n\r\n"));
        ASSERT_EQ(ReadServ(), 1);
        EXPECT_EQ(Serv(0).Nivel, c.level);
        EXPECT_EQ(Text(Serv(0).hGblTexto), "D");
    }
}

TEST_F(Servicos, MarkersAndEndsInsideTheText)
{
    // Bytes before the first [Ser] are skipped; a contact holding "[Ser]"
    // ends four bytes before it and a new record starts there.
    Write("serv.txt", "lixo\r\n" + Record("A\r\n", "1\r\n", "D\r\n", "Veja abcd[Ser]\r\nB\r\n") +
                          "[Niv]\r\n2\r\n[Txt]\r\nE\r\n[Cnt]\r\nFim\r\n\r\n");
    ASSERT_EQ(ReadServ(), 1);
    EXPECT_EQ(numserv, 1);
    EXPECT_EQ(Text(Serv(0).hGblN1), "A");
    // The four bytes lost are abcd, standing where the two CR LFs before a new record normally
    // are.
    EXPECT_EQ(Text(Serv(0).hGblCont), "Veja ");
    EXPECT_EQ(Text(Serv(1).hGblN1), "B");
    EXPECT_EQ(Serv(1).Nivel, 2);
    EXPECT_EQ(Text(Serv(1).hGblCont), "Fim");
}

TEST_F(Servicos, ALastContactWithoutItsEmptyLineLosesTwoCharacters)
{
    // The end of a contact is cut by four bytes, the size of two CR LFs. Here there is only one,
    // so the ten bytes of "Contacto\r\n" keep six.
    Write("serv.txt", Record("A\r\n", "1\r\n", "D\r\n", "Contacto\r\n"));
    ASSERT_EQ(ReadServ(), 1);
    EXPECT_EQ(Text(Serv(0).hGblCont), "Contac");
}

TEST_F(Servicos, ShortSectionsAreEmptyTexts)
{
    // The contact is one byte, less than the four cut from its end, and must come out empty rather
    // than with a negative length.
    Write("serv.txt", Record("A\r\n", "1\r\n", "", "C"));
    ASSERT_EQ(ReadServ(), 1);
    EXPECT_EQ(Text(Serv(0).hGblTexto), "");
    EXPECT_EQ(Text(Serv(0).hGblCont), "");
}

TEST_F(Servicos, AnEmptyFileGivesOneEmptyRecord)
{
    Write("serv.txt", "");
    ASSERT_EQ(ReadServ(), 1);
    EXPECT_EQ(numserv, 0);
    SERV s = Serv(0);
    EXPECT_EQ(s.Nivel, 0);
    // The handles are joined with OR, so the result is zero only when all four are.
    EXPECT_EQ(s.hGblN1 | s.hGblN2 | s.hGblTexto | s.hGblCont, 0u);
}

// Records of every length around the 8000-byte chunk put the boundary in
// every section and every marker; each is stored once, in order.
TEST_F(Servicos, RecordsAcrossTheChunkBoundary)
{
    // The first record is 11 bytes shorter than pad and the others are 89 bytes each. The boundary
    // therefore falls from 131 down to 23 bytes past the first record, sweeping the second and the
    // start of the third. Steps of 3 are shorter than a five-byte mark, so none is jumped over.
    for (int pad = 7880; pad <= 7990; pad += 3) {
        SCOPED_TRACE(pad);
        ReleaseCatalogue();
        ClearStore();
        std::string file;
        for (int i = 0; i < 4; i++) {
            std::string text(i == 0 ? pad - 60 : 40, 'a' + i);
            file += Record("T" + std::to_string(i) + "\r\nSub" + std::to_string(i) + "\r\n",
                           std::to_string(i) + "\r\n", text + "\r\n", "C" + std::to_string(i) + "\r\n\r\n");
        }
        Write("serv.txt", file);
        ASSERT_EQ(ReadServ(), 1);
        ASSERT_EQ(numserv, 3);
        for (int i = 0; i < 4; i++) {
            SERV s = Serv(i);
            EXPECT_EQ(s.Nivel, i);
            EXPECT_EQ(Text(s.hGblN1), "T" + std::to_string(i));
            EXPECT_EQ(Text(s.hGblN2), "Sub" + std::to_string(i));
            EXPECT_EQ(Text(s.hGblTexto), std::string(i == 0 ? pad - 60 : 40, 'a' + i));
            EXPECT_EQ(Text(s.hGblCont), "C" + std::to_string(i));
        }
    }
}

TEST_F(Servicos, RecordLengthLimits)
{
    // A record followed by another needs the five bytes of the next [Ser] in the same 8000-byte
    // chunk: 7995 + 5 just fits, 7996 + 5 does not. The last record of a file needs no mark after
    // it, but must stay shorter than a full chunk, so 7999 reads and 8000 fails.
    struct Case {
        size_t firstRecord;  // bytes, from [Ser] to the byte before the next [Ser]
        bool followed;       // another record comes after it
        bool reads;
    } cases[] = {
        {7995, true, true},
        {7996, true, false},
        {7999, false, true},
        {8000, false, false},
    };
    // The same record without filler, 41 bytes long; taking its size away gives the filler that
    // makes the first record exactly as long as asked, 7954 bytes for 7995.
    const std::string empty = Record("A\r\n", "1\r\n", "\r\n", "C\r\n\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRecord);
        ReleaseCatalogue();
        ClearStore();
        Write("serv.txt",
              Record("A\r\n", "1\r\n", std::string(c.firstRecord - empty.size(), 'x') + "\r\n", "C\r\n\r\n") +
                  (c.followed ? Record("B\r\n", "2\r\n", "D\r\n", "E\r\n\r\n") : ""));
        int before = static_cast<int>(Boxes().size());
        EXPECT_EQ(ReadServ(), c.reads ? 1 : 0);
        if (c.reads) {
            EXPECT_EQ(numserv, c.followed ? 1 : 0);
            EXPECT_EQ(Text(Serv(0).hGblCont), "C");
        } else {
            ASSERT_EQ(static_cast<int>(Boxes().size()), before + 1);
            EXPECT_EQ(Boxes().back().text, kServMessages.missing);
        }
    }
}

TEST_F(Servicos, AZeroByteInTheDataEndsTheReading)
{
    std::string file =
        Record("A\r\n", "1\r\n", "D\r\n", "C\r\n\r\n") + Record("B\r\n", "2\r\n", "D\r\n", "C\r\n\r\n");
    // Ten bytes from the end is the n of the second record's [Cnt], so that mark is broken. The
    // whole reading fails, although the first record is complete.
    file[file.size() - 10] = '\0';
    Write("serv.txt", file);
    EXPECT_EQ(ReadServ(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, kServMessages.missing);
}

}  // namespace
