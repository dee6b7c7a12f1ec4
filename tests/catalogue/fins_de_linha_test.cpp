// A catalogue file whose first line end is not CR LF is refused with the
// file's damaged-file message, as a missing file is, instead of being read
// shifted; a file without a line end, or with CR LF first, reads as before.
#include "catalogue_fixture.h"

namespace {

using LineEnds = CatalogueTest;

struct LineEndCase {
    const char* file;
    int (*read)();
    const FileMessages* messages;
    std::string bytes;
    bool refused;
    const char* what;
};

const LineEndCase kCases[] = {
    {"serv.txt", ReadServ, &kServMessages, "[Ser]\nA\n[Niv]\n1\n[Txt]\nD\n[Cnt]\nC\n\n", true, "LF alone"},
    {"serv.txt", ReadServ, &kServMessages, "[Ser]\rA\r[Niv]\r1\r[Txt]\rD\r[Cnt]\rC\r\r", true, "CR alone"},
    {"serv.txt", ReadServ, &kServMessages, "[Ser]\r\nA\r\n[Niv]\r\n1\r\n[Txt]\r\nD\nE\r\n[Cnt]\r\nC\r\n\r\n",
     false, "CR LF first, a stray LF inside a text"},
    {"ltbds.txt", ReadBd, &kBdMessages, "1-A\n2-R\n3-M\n4-T\n5-S\n6-N\n7-P\n8-D\n9-O\n\n", true, "LF alone"},
    {"ltbds.txt", ReadBd, &kBdMessages, "1-A 2-R 3-M 4-T 5-S 6-N 7-P 8-D 9-O    ", false,
     "no line end at all"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, "A;B;C;D\rE;F;G;H\r", true, "CR alone"},
    {"Lig_Int.txt", ReadLiga, &kLigaMessages, "A;B;C;D\r", true, "a last CR without its LF"},
    {"lstbds.txt", ReadTema, &kTemaMessages, "[A]\nN\n\n", true, "LF alone"},
    {"lstbds.txt", ReadTema, &kTemaMessages, "[A]\r\nN\nM\r\n\r\n", false,
     "CR LF first, a stray LF in a name"},
};

TEST_F(LineEnds, AFirstLineEndOtherThanCrLfIsRefusedLikeAMissingFile)
{
    for (const LineEndCase& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        ReleaseCatalogue();
        ClearStore();
        Write(c.file, c.bytes);
        size_t before = Boxes().size();
        EXPECT_EQ(c.read(), c.refused ? 0 : 1);
        if (c.refused) {
            ASSERT_EQ(Boxes().size(), before + 1);
            EXPECT_EQ(Boxes().back().caption, kReadCaption);
            EXPECT_EQ(Boxes().back().text, c.messages->missing);
        } else {
            EXPECT_EQ(Boxes().size(), before);
        }
    }
}

}  // namespace
