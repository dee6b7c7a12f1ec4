/*
 * Feeds small ltbds.txt texts to ReadBd and checks where it cuts the records and their nine
 * fields. Record and Simple build the bytes, Write puts them in the test's own directory, and
 * Fields turns a stored BD back into strings that can be compared with what went in. After a
 * successful read numbd is the index of the last record, so two records give 1. Tests that read
 * several files in a row must release and clear the store between them.
 */
#include "catalogue_fixture.h"

namespace {

using Bases = CatalogueTest;

// A record whose nine fields are the given texts, each ended by CR LF, and
// the empty line that closes it.
std::string Record(const std::vector<std::string>& fields)
{
    std::string out;
    // The numbers in the file start at 1 and the vector at 0: the description, fields[7], is
    // written after "8-".
    for (size_t i = 0; i < fields.size(); i++)
        out += std::to_string(i + 1) + "-" + fields[i] + "\r\n";
    return out + "\r\n";
}

// The handles are listed in the order of the file's numbers, so the result compares directly with
// the vector given to Record.
std::vector<std::string> Fields(const BD& b)
{
    std::vector<std::string> out;
    for (HGLOBAL h : {b.hGblNome, b.hGblResp, b.hGblMorada, b.hGblTelef, b.hGblServ, b.hGblNorma, b.hGblTipo,
                      b.hGblDesc, b.hGblObs}) {
        std::optional<std::string> text = CatalogueTest::Text(h);
        EXPECT_TRUE(text.has_value()) << "a field without its block";
        // A missing block fails the test without stopping it; the placeholder keeps the later
        // fields at their own positions.
        out.push_back(text.value_or("<null>"));
    }
    return out;
}

// Each short field has a different letter, so a text stored under the wrong member shows up in the
// comparison.
std::vector<std::string> Simple(const std::string& name, const std::string& desc = "D")
{
    return {name, "R", "M", "T", "S", "N", "P", desc, "O"};
}

TEST_F(Bases, ReadsTheExample)
{
    // The empty strings become the bare CR LF that closes each record. The literal is split after
    // \xF5 because the "e" that follows would be read as another hex digit.
    Write("ltbds.txt", Lines({"1-BASE ALFA",
                              "2-Instituto de Exemplos",
                              "3-Rua das Flores, 10",
                              "1000 Lisboa",
                              "4-Tel. 01 111 11 11",
                              "5-Servi\xE7o Um",
                              "6-Acesso directo",
                              "7-Gratuito",
                              "8-Dados sobre exemplos.",
                              "9-Sem observa\xE7\xF5"
                              "es.",
                              "",
                              "1-BASE BETA",
                              "2-",
                              "3-",
                              "4-",
                              "5-",
                              "6-",
                              "7-",
                              "8-",
                              "9-",
                              ""}));
    ASSERT_EQ(ReadBd(), 1);
    EXPECT_EQ(numbd, 1);
    EXPECT_EQ(Fields(Bd(0)),
              (std::vector<std::string>{
                  "BASE ALFA", "Instituto de Exemplos", "Rua das Flores, 10\r\n1000 Lisboa",
                  "Tel. 01 111 11 11", "Servi\xE7o Um", "Acesso directo", "Gratuito", "Dados sobre exemplos.",
                  "Sem observa\xE7\xF5"
                  "es."}));
    EXPECT_EQ(Fields(Bd(1)), (std::vector<std::string>{"BASE BETA", "", "", "", "", "", "", "", ""}));
}

TEST_F(Bases, MarkersInsideTheTexts)
{
    // Remarks holding "1-" end four bytes before it, and a record starts
    // there; a telephone holding "5-" ends two bytes before it, and the rest
    // up to the real "6-" is the services text.
    Write("ltbds.txt", "antes\r\n" +
                           Record({"A", "R", "M", "Tel 2245-00", "S", "N", "P", "D", "Ver abcd1-B"}) +
                           Lines({"2-R2", "3-M2", "4-T2", "5-S2", "6-N2", "7-P2", "8-D2", "9-O2", ""}));
    ASSERT_EQ(ReadBd(), 1);
    EXPECT_EQ(numbd, 1);
    std::vector<std::string> a = Fields(Bd(0));
    // The false "5-" stands at offset 7 of the telephone, and 7 less 2 leaves five characters.
    EXPECT_EQ(a[3], "Tel 2");
    EXPECT_EQ(a[4], "00\r\n5-S");
    EXPECT_EQ(a[8], "Ver ");
    std::vector<std::string> b = Fields(Bd(1));
    EXPECT_EQ(b[0], "B\r\n");  // its line end and the empty line, less two
    EXPECT_EQ(b[1], "R2");
    EXPECT_EQ(b[8], "O2");
}

TEST_F(Bases, ALastRecordWithoutItsEmptyLineLosesTwoCharacters)
{
    std::string file = Record(Simple("A", "D")) + Record(Simple("B", "D"));
    // Drops the closing empty line. Remarks end four bytes before the end of the record, and "O"
    // CR LF is only three bytes, so nothing is left of them.
    file.resize(file.size() - 2);
    Write("ltbds.txt", file);
    ASSERT_EQ(ReadBd(), 1);
    EXPECT_EQ(Fields(Bd(0))[8], "O");
    EXPECT_EQ(Fields(Bd(1))[8], "");
}

TEST_F(Bases, ShortFieldsAreEmptyTexts)
{
    // Name at once followed by "2-", remarks of fewer than four bytes.
    Write("ltbds.txt", "1-2-R\r\n3-M\r\n4-T\r\n5-S\r\n6-N\r\n7-P\r\n8-D\r\n9-O");
    ASSERT_EQ(ReadBd(), 1);
    std::vector<std::string> f = Fields(Bd(0));
    EXPECT_EQ(f[0], "");
    EXPECT_EQ(f[1], "R");
    EXPECT_EQ(f[8], "");
}

TEST_F(Bases, RecordsAcrossTheChunkBoundary)
{
    // The first record is pad - 29 bytes long, so the second starts at offsets 4861 to 4981 as pad
    // grows. The 71-byte records after it thus slide across offset 5000, which falls in the third
    // at first and in the second at the end.
    for (int pad = 4890; pad <= 5010; pad += 2) {
        SCOPED_TRACE(pad);
        // The release must come first: ClearStore only zeroes the handles, and blocks still
        // allocated would then be lost and counted as leaks by TearDown.
        ReleaseCatalogue();
        ClearStore();
        std::string file;
        for (int i = 0; i < 5; i++)
            file += Record(Simple("BASE " + std::to_string(i), std::string(i == 0 ? pad - 80 : 20, 'a' + i)));
        Write("ltbds.txt", file);
        ASSERT_EQ(ReadBd(), 1);
        ASSERT_EQ(numbd, 4);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(Fields(Bd(i)),
                      Simple("BASE " + std::to_string(i), std::string(i == 0 ? pad - 80 : 20, 'a' + i)));
    }
}

TEST_F(Bases, RecordLengthLimits)
{
    // A first record with another behind it may have 4998 bytes; one that ends the file may have
    // 4999.
    struct Case {
        size_t firstRecord;  // bytes, from "1-" to the byte before the next "1-"
        bool followed;
        bool reads;
    } cases[] = {
        {4998, true, true},
        {4999, true, false},
        {4999, false, true},
        {5000, false, false},
    };
    // The size with an empty description, 46 bytes, so a record of 4998 takes 4952 filler
    // characters.
    const size_t bare = Record(Simple("A", "")).size();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstRecord << (c.followed ? " followed" : " last"));
        ReleaseCatalogue();
        ClearStore();
        std::string first = Record(Simple("A", std::string(c.firstRecord - bare, 'x')));
        ASSERT_EQ(first.size(), c.firstRecord);
        Write("ltbds.txt", first + (c.followed ? Record(Simple("B")) : ""));
        // The host keeps the boxes of earlier cases, so only the growth belongs to this one.
        size_t before = Boxes().size();
        EXPECT_EQ(ReadBd(), c.reads ? 1 : 0);
        if (c.reads) {
            EXPECT_EQ(numbd, c.followed ? 1 : 0);
            EXPECT_EQ(Fields(Bd(0))[7], std::string(c.firstRecord - bare, 'x'));
        } else {
            ASSERT_EQ(Boxes().size(), before + 1);
            EXPECT_EQ(Boxes().back().text, kBdMessages.missing);
        }
    }
}

}  // namespace
