// Each of the four readers ends with its damaged-file message on a file whose
// last record never completes, instead of reading on for ever.
#include "catalogue_fixture.h"

namespace {

using NeverComplete = CatalogueTest;

// The text expected in the box is the missing member of messages; what only names the case when a
// check fails.
struct Unfinished {
    const char* file;
    int (*read)();
    const FileMessages* messages;
    std::string bytes;
    const char* what;
};

// One complete record for each reader, put before a broken one to show that records already read
// do not turn the failure into a success. They are defined above kCases because its entries join
// them while the program starts, in the order of definition.
const std::string kBd = "1-OK\r\n2-R\r\n3-M\r\n4-T\r\n5-S\r\n6-N\r\n7-P\r\n8-D\r\n9-O\r\n\r\n";
const std::string kServ = "[Ser]\r\nA\r\n[Niv]\r\n1\r\n[Txt]\r\nD\r\n[Cnt]\r\nC\r\n\r\n";
const std::string kLiga = "PAIS0;REDE0;1000;0\r\n";
const std::string kTema = "[A]\r\nN\r\n\r\n";

// Strings holding a zero byte are given their length, as a literal would otherwise end at the
// zero: "1-", the zero and "-" make 4 bytes. The LF alone case opens with a CR LF line so that the
// file's form is accepted, and its second line, having no CR, is what never completes.
const Unfinished kCases[] = {
    {"serv.txt", ReadServ, &kServMessages, "[Ser]\r\nA\r\n[Niv]\r\n1\r\n[Txt]\r\nD\r\n", "no [Cnt]"},
    {"serv.txt", ReadServ, &kServMessages, "[Ser]\r\nA\r\n", "no [Niv]"},
    {"serv.txt", ReadServ, &kServMessages, "sem marcas\r\n", "no marks at all"},
    {"serv.txt", ReadServ, &kServMessages, kServ + "[Ser]\r\nB\r\n[Niv]", "a second record cut short"},

    {"ltbds.txt", ReadBd, &kBdMessages, kBd + "1-A\r\n2-R\r\n3-M\r\n4-T\r\n5-S\r\n6-N\r\n7-P\r\n8-D\r\n",
     "no 9-"},
    {"ltbds.txt", ReadBd, &kBdMessages, kBd + "1-A\r\n2-R\r\n", "a second record cut short"},
    {"ltbds.txt", ReadBd, &kBdMessages, "nada aqui\r\n", "no fields at all"},
    {"ltbds.txt", ReadBd, &kBdMessages, kBd + std::string("1-\0-", 4), "a zero byte"},

    {"Lig_Int.txt", ReadLiga, &kLigaMessages, kLiga + "SEM;FIM;1;2", "last line without its CR"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, kLiga + "\r\n", "a trailing empty line"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, kLiga + "POUCOS;1\r\n", "fewer than three ;"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, "A;B;C;D\r\nE;F;G;H\n", "LF alone after a first CR LF"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, kLiga + std::string(1001, 'x') + ";a;b;c\r\n",
     "a line longer than a chunk"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, kLiga + std::string("A;\0;C;D\r\n", 9), "a zero byte"},

    {"lstbds.txt", ReadTema, &kTemaMessages, "[A]\r\n" + std::string(1000, 'n') + "\r\n\r\n",
     "a block longer than 999 bytes"},
    {"lstbds.txt", ReadTema, &kTemaMessages, kTema + "[B]\r\nsem fim", "last line without CR LF"},
    {"lstbds.txt", ReadTema, &kTemaMessages, "[A]\r\n[B]", "a theme line alone at the end"},
    {"lstbds.txt", ReadTema, &kTemaMessages, kTema + std::string("[B]\r\n\0\r\n", 8), "a zero byte"},
};

TEST_F(NeverComplete, EveryReaderEndsWithItsDamagedFileMessage)
{
    for (const Unfinished& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        ReleaseCatalogue();
        ClearStore();
        Write(c.file, c.bytes);
        // Counted anew for each case, since boxes of earlier cases may still be in the list;
        // exactly one more shows that the reader reported once and then stopped.
        size_t before = Boxes().size();
        EXPECT_EQ(c.read(), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back().caption, kReadCaption);
        EXPECT_EQ(Boxes().back().text, c.messages->missing);
        EXPECT_EQ(Boxes().back().style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    }
}

}  // namespace
