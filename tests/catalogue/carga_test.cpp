/*
 * Tests the four readers, alone and through LoadCatalogue, on good files and on failures injected
 * by the platform hooks. WriteCatalogue makes the common input, and kReaders lets one loop run the
 * same check on each reader with its own messages and counter. The failure tests expect a result
 * of 0 and exactly one new message box. Allocation tests first do a clean run to count the
 * allocations, then repeat it with a chosen one failing.
 */
#include "catalogue_fixture.h"

#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"

namespace {

using Carga = CatalogueTest;

// A small catalogue whose every file takes more than one chunk, with records
// and theme blocks cut by the boundaries.
void WriteCatalogue()
{
    std::string serv;
    for (int i = 0; i < 40; i++)
        serv += "[Ser]\r\nServico " + std::to_string(i) + "\r\nSub\r\n[Niv]\r\n" + std::to_string(1 + i % 2) +
                "\r\n[Txt]\r\n" + std::string(300, 't') + "\r\n[Cnt]\r\nContacto\r\n\r\n";
    std::string bd;
    for (int i = 0; i < 60; i++)
        bd += "1-BASE " + std::to_string(i) + "\r\n2-R\r\n3-M\r\n4-T\r\n5-S\r\n6-N\r\n7-P\r\n8-" +
              std::string(150, 'd') + "\r\n9-O\r\n\r\n";
    std::string liga;
    for (int i = 0; i < 80; i++)
        liga += "PAIS " + std::to_string(i) + ";REDE;" + std::to_string(2000 + i) + ";1\r\n";
    std::string tema;
    for (int t = 0; t < 12; t++) {
        tema += "[TEMA " + std::to_string(t) + "]\r\n";
        // Neighbouring themes share names, and the last two name bases 60 to 69, which ltbds.txt,
        // ending at BASE 59, does not have; the load must succeed all the same.
        for (int n = 0; n < 15; n++)
            tema += "BASE " + std::to_string(t * 5 + n) + "\r\n";
        tema += "\r\n";
    }
    CatalogueTest::Write("serv.txt", serv);
    CatalogueTest::Write("ltbds.txt", bd);
    CatalogueTest::Write("Lig_Int.txt", liga);
    CatalogueTest::Write("lstbds.txt", tema);
}

TEST_F(Carga, LoadsTheFourFiles)
{
    WriteCatalogue();
    ASSERT_EQ(LoadCatalogue(), 1);
    EXPECT_TRUE(Boxes().empty());
    // The counters hold the index of the last record, one less than the number written.
    EXPECT_EQ(numserv, 39);
    EXPECT_EQ(numbd, 59);
    EXPECT_EQ(numlig, 79);
    EXPECT_EQ(numtema, 11);
    // First is a position among the names of all themes together: eleven themes of 15 names come
    // before this one, giving 165. Num is a true count, unlike the counters.
    EXPECT_EQ(Tema(11).First, 11 * 15);
    EXPECT_EQ(Tema(11).Num, 15);
    EXPECT_EQ(Text(Bd(59).hGblNome), "BASE 59");
}

// The first file that cannot be opened shows its message alone and stops
// the sequence: the files after it are never read.
TEST_F(Carga, AMissingFileStopsTheSequence)
{
    // The names, the messages and the arrays below share one index, which must follow the load
    // order.
    const char* order[] = {"serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt"};
    const FileMessages* messages[] = {&kServMessages, &kBdMessages, &kLigaMessages, &kTemaMessages};
    for (int missing = 0; missing < 4; missing++) {
        SCOPED_TRACE(order[missing]);
        ReleaseCatalogue();
        // Written anew on each pass, which also brings back the file removed by the pass before.
        WriteCatalogue();
        std::filesystem::remove(order[missing]);
        size_t before = Boxes().size();
        EXPECT_EQ(LoadCatalogue(), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back().caption, kReadCaption);
        EXPECT_EQ(Boxes().back().text, messages[missing]->missing);
        EXPECT_EQ(Boxes().back().style, static_cast<UINT>(MB_OK | MB_ICONSTOP));

        // Files read before the missing one keep their arrays; the missing one and those after it
        // have none.
        HGLOBAL arrays[] = {hGblServ, hGblBd, hGblLiga, hGblTema};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(arrays[i] != 0, i < missing) << order[i];
        EXPECT_EQ(hGblTemaBd, 0u);
    }
}

struct Reader {
    const char* name;
    int (*read)();
    const FileMessages* messages;
    // A pointer, so that the test sees the value after the read and not the one at the time the
    // table was built.
    LONG* counter;
};
const Reader kReaders[] = {
    {"ReadServ", ReadServ, &kServMessages, &numserv},
    {"ReadBd", ReadBd, &kBdMessages, &numbd},
    {"ReadLiga", ReadLiga, &kLigaMessages, &numlig},
    {"ReadTema", ReadTema, &kTemaMessages, &numtema},
};

TEST_F(Carga, AReadErrorOnALaterChunkKeepsWhatWasCut)
{
    WriteCatalogue();
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        ReleaseCatalogue();
        ClearStore();
        // The first read succeeds and leaves records in the store; the second fails.
        platform::FailRead(2);
        size_t before = Boxes().size();
        EXPECT_EQ(r.read(), 0);
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back().caption, kReadCaption);
        EXPECT_EQ(Boxes().back().text, r.messages->readError);
        EXPECT_GT(*r.counter, 0) << "the records of the first chunk are gone";
    }
}

TEST_F(Carga, FailedAllocationsShowTheMemoryMessage)
{
    WriteCatalogue();
    for (const Reader& r : kReaders) {
        ReleaseCatalogue();
        ClearStore();
        DWORD calls = platform::AllocationCount();
        // The clean run starts from an empty store, as the failing runs do, so that allocation n
        // is the same one in both.
        ASSERT_EQ(r.read(), 1);
        DWORD total = platform::AllocationCount() - calls;
        // The array itself, then a growth or a text, one amid the file, and
        // the last, which gives the array back its size.
        for (DWORD n : {1u, 2u, total / 2, total}) {
            SCOPED_TRACE(testing::Message() << r.name << " allocation " << n << " of " << total);
            ReleaseCatalogue();
            ClearStore();
            // Set after the release and just before the reader, so that the count starts with the
            // reader's own allocations.
            platform::FailAllocation(n);
            size_t before = Boxes().size();
            EXPECT_EQ(r.read(), 0);
            ASSERT_EQ(Boxes().size(), before + 1);
            EXPECT_EQ(Boxes().back().caption, kMemoryCaption);
            EXPECT_EQ(Boxes().back().text, r.messages->noMemory);
            EXPECT_EQ(Boxes().back().style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
        }
    }
}

// Whichever allocation fails, the load stops with one memory message and the
// release frees every block that was allocated (the fixture checks the
// count, the sanitizers that nothing beyond an array is touched).
TEST_F(Carga, EveryFailedAllocationIsReleasedCompletely)
{
    WriteCatalogue();
    DWORD live = platform::LiveBlockCount();
    DWORD calls = platform::AllocationCount();
    ASSERT_EQ(LoadCatalogue(), 1);
    DWORD total = platform::AllocationCount() - calls;
    ReleaseCatalogue();
    // A complete load must return to the starting count first; otherwise a leak in the loop could
    // not be blamed on the failed allocation.
    ASSERT_EQ(platform::LiveBlockCount(), live);

    for (DWORD n = 1; n <= total; n++) {
        ClearStore();
        platform::FailAllocation(n);
        size_t before = Boxes().size();
        ASSERT_EQ(LoadCatalogue(), 0) << n;
        ASSERT_EQ(Boxes().size(), before + 1) << n;
        ASSERT_EQ(Boxes().back().caption, kMemoryCaption) << n;
        // The reader must close its file on the failure path too.
        ASSERT_EQ(platform::OpenFileCount(), 0) << n;
        ReleaseCatalogue();
        ASSERT_EQ(platform::LiveBlockCount(), live) << "allocation " << n;
    }
    // TearDown locks the arrays and releases the store once more, so it must find zero handles
    // here.
    ClearStore();
}

TEST_F(Carga, AHundredThousandDatabasesLoad)
{
    std::string bd;
    bd.reserve(100000 * 40);
    for (int i = 0; i < 100000; i++)
        bd += "1-B" + std::to_string(i) + "\r\n2-\r\n3-\r\n4-\r\n5-\r\n6-\r\n7-\r\n8-\r\n9-\r\n\r\n";
    Write("ltbds.txt", bd);
    ASSERT_EQ(ReadBd(), 1);
    EXPECT_EQ(numbd, 99999);
    EXPECT_EQ(Text(Bd(99999).hGblNome), "B99999");
    // An index kept in 16 bits would wrap at 65536 to 0 and give "B0".
    EXPECT_EQ(Text(Bd(65536).hGblNome), "B65536");
}

}  // namespace
