// The door reads a file many of the readers' chunks at a time: on files of
// several such reads, the bytes it gives, however they are cut and moved
// back over, are the file's, and a read of the file that fails reaches the
// caller.
#include <memory>
#include <vector>

#include "catalogue/entrada.h"
#include "catalogue_fixture.h"
#include "formas.h"
#include "platform/kernel/file_hooks.h"

namespace {

using Door = CatalogueTest;

// Lines of varied lengths with accented letters, over several of the door's
// reads, so that no read ends where a line or a chunk does.
std::string LongFile()
{
    std::string out;
    for (int i = 0; out.size() < 5 * ENTRADA_ADIANTE + 123; i++)
        out += "Linha " + std::to_string(i) + " Servi\xE7o " +
               std::string(i % 37, static_cast<char>('a' + i % 26)) + "\r\n";
    return out;
}

// What the door gives of the file in chunks of `chunk`, moving back `back`
// bytes after each full chunk; "<failed>" appended where a read failed.
std::string ThroughTheDoor(UINT chunk, UINT back)
{
    auto door = std::make_unique<ENTRADA>();
    EXPECT_EQ(AbreEntrada(door.get(), "f.txt"), ENTRADA_ABERTA);
    std::string out;
    std::vector<char> buffer(chunk);
    int got;
    while ((got = LeEntrada(door.get(), buffer.data(), chunk)) > 0) {
        out.append(buffer.data(), static_cast<size_t>(got));
        if (static_cast<UINT>(got) == chunk && back > 0) {
            MoveEntrada(door.get(), -static_cast<LONG>(back));
            out.resize(out.size() - back);
        }
    }
    if (got < 0)
        out += "<failed>";
    FechaEntrada(door.get());
    return out;
}

const struct {
    UINT chunk, back;
} kCuts[] = {{1000, 0}, {1000, 999}, {997, 500}, {ENTRADA_MAXIMO, 0}, {ENTRADA_MAXIMO, 4999}, {3, 0}};

TEST_F(Door, EveryCutOfALongFileGivesItsBytes)
{
    for (const Form& form : kForms) {
        std::string saved = form.save(LongFile());
        std::string copy = form.asItStands ? saved : LongFile();
        Write("f.txt", saved);
        for (const auto& cut : kCuts) {
            SCOPED_TRACE(std::string(form.what) + ", chunks of " + std::to_string(cut.chunk) + " back " +
                         std::to_string(cut.back));
            std::string read = ThroughTheDoor(cut.chunk, cut.back);
            ASSERT_EQ(read.size(), copy.size());
            EXPECT_TRUE(read == copy);
        }
    }
}

// Whichever read of the file fails, the caller is told, having been given
// only the file's own bytes before it.
TEST_F(Door, EveryFailedReadReachesTheCaller)
{
    for (const Form& form : kForms) {
        std::string saved = form.save(LongFile());
        std::string copy = form.asItStands ? saved : LongFile();
        Write("f.txt", saved);
        for (const auto& cut : {kCuts[2], kCuts[4]}) {
            DWORD before = platform::ReadCount();
            ASSERT_EQ(ThroughTheDoor(cut.chunk, cut.back).size(), copy.size());
            DWORD reads = platform::ReadCount() - before;
            for (DWORD n = 1; n <= reads; n++) {
                SCOPED_TRACE(std::string(form.what) + ", chunks of " + std::to_string(cut.chunk) + ", read " +
                             std::to_string(n) + " of " + std::to_string(reads));
                platform::FailRead(n);
                std::string read = ThroughTheDoor(cut.chunk, cut.back);
                platform::FailRead(0);
                ASSERT_GE(read.size(), 8u);
                EXPECT_EQ(read.substr(read.size() - 8), "<failed>");
                EXPECT_TRUE(copy.compare(0, read.size() - 8, read, 0, read.size() - 8) == 0);
            }
        }
    }
}

}  // namespace
