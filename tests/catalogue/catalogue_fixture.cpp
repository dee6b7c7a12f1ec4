/*
 * Gives each catalogue test its own directory, a recording host and a clean store, and checks in
 * TearDown that nothing was left behind. The accessors lock a global block, copy what the test
 * asks for and unlock it again, so tests never hold pointers into the store. The expected message
 * texts are kept here for all the tests to share.
 */
#include "catalogue_fixture.h"

#include <unistd.h>

#include <fstream>

#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"

namespace fs = std::filesystem;

// The accented letters are single bytes written as escapes, since the tests compare the texts byte
// by byte.
const FileMessages kServMessages = {
    "O ficheiro SERV.TXT n\xE3o existe ou est\xE1 corrompido!",
    "Erro na leitura do ficheiro SERV.TXT!",
    "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Servi\xE7os!",
};
const FileMessages kBdMessages = {
    "O ficheiro LTBDS.TXT n\xE3o existe ou est\xE1 corrompido!",
    "Erro na leitura do ficheiro LTBDS.TXT!",
    "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Bases de Dados!",
};
const FileMessages kLigaMessages = {
    "O ficheiro LIG_INT.TXT n\xE3o existe ou est\xE1 corrompido!",
    "Erro na leitura do ficheiro LIG_INT.TXT!",
    "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Liga\xE7\xF5"
    "es Internacionais!",
};
const FileMessages kTemaMessages = {
    "O ficheiro LSTBDS.TXT n\xE3o existe ou est\xE1 corrompido!",
    "Erro na leitura do ficheiro LSTBDS.TXT!",
    "N\xE3o existe mem\xF3ria suficiente para ler o Ficheiro de Temas!",
};
const char kReadCaption[] = "Erro de Leitura";
const char kMemoryCaption[] = "Falta de mem\xF3ria";

namespace {

// Still locked by someone once our own lock is undone.
bool LeftLocked(HGLOBAL handle)
{
    // GlobalUnlock returns nonzero while locks remain. A free block goes from 0 to 1 and back,
    // giving false; one left locked goes from 1 to 2 and back to 1, giving true.
    if (!handle || !GlobalLock(handle))
        return false;
    return GlobalUnlock(handle);
}

template <typename Record>
Record Copy(HGLOBAL handle, LONG i)
{
    Record record{};
    const Record* records = static_cast<const Record*>(GlobalLock(handle));
    EXPECT_NE(records, nullptr);
    EXPECT_LT(static_cast<DWORD>(i), GlobalSize(handle) / sizeof(Record));
    // The checks above do not stop the test, so the bounds are tested again before reading. A bad
    // index yields a zeroed record; a negative one becomes a huge DWORD and is refused too.
    if (records && static_cast<DWORD>(i) < GlobalSize(handle) / sizeof(Record))
        record = records[i];
    GlobalUnlock(handle);
    return record;
}

}  // namespace

void CatalogueTest::SetUp()
{
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("catalogue-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The files are written under bare names, so the current directory decides where they go.
    fs::current_path(dir_);
    platform::UseHost(&host_);
    platform::FailAllocation(0);
    platform::FailRead(0);
    ClearStore();
    // Must be taken before the test loads anything, as TearDown compares against it.
    liveBefore_ = platform::LiveBlockCount();
}

void CatalogueTest::TearDown()
{
    // Has to come before the release, while the handles still name live blocks.
    for (HGLOBAL h : {hGblServ, hGblBd, hGblLiga, hGblTema, hGblTemaBd})
        EXPECT_FALSE(LeftLocked(h)) << "an array was left locked";
    EXPECT_EQ(platform::OpenFileCount(), 0) << "a file was left open";
    ReleaseCatalogue();
    EXPECT_EQ(platform::LiveBlockCount(), liveBefore_) << "blocks leaked";
    ClearStore();
    platform::FailAllocation(0);
    platform::FailRead(0);
    // host_ dies with the fixture, so the platform must let go of it here.
    platform::UseHost(nullptr);
    // Leaves the directory before deleting it.
    fs::current_path(old_);
    fs::remove_all(dir_);
}

void CatalogueTest::Write(const char* name, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a reader opens it. Binary mode keeps each CR LF as given.
    std::ofstream(name, std::ios::binary) << bytes;
}

void CatalogueTest::ClearStore()
{
    // Frees nothing; call ReleaseCatalogue first if the store holds blocks.
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
}

SERV CatalogueTest::Serv(LONG i)
{
    return Copy<SERV>(hGblServ, i);
}
BD CatalogueTest::Bd(LONG i)
{
    return Copy<BD>(hGblBd, i);
}
LIGA CatalogueTest::Liga(LONG i)
{
    return Copy<LIGA>(hGblLiga, i);
}
TEMA CatalogueTest::Tema(LONG i)
{
    return Copy<TEMA>(hGblTema, i);
}
std::optional<std::string> CatalogueTest::TemaBd(LONG i)
{
    return Text(Copy<TEMABD>(hGblTemaBd, i).hGblBd);
}

std::optional<std::string> CatalogueTest::Text(HGLOBAL handle)
{
    if (!handle)
        return std::nullopt;
    const char* text = static_cast<const char*>(GlobalLock(handle));
    EXPECT_NE(text, nullptr);
    std::string copy = text ? text : "";
    // "BASE 59" has seven characters and needs a block of at least eight bytes; an empty text
    // still needs one.
    EXPECT_LT(copy.size(), GlobalSize(handle)) << "text without room for its NUL";
    GlobalUnlock(handle);
    return copy;
}

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}
