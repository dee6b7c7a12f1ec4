#include "fuzz/catalogue_driver.h"

#include <cstring>
#include <set>

#include "catalogue/catalogue.h"
#include "fuzz/fuzz_support.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"

namespace fuzzing {

namespace {

// The blocks met so far in the store: each has a single owner, or the
// release would free it twice.
std::set<HGLOBAL> owned;

void CheckOwnBlock(HGLOBAL h, const char* what, LONG i)
{
    FUZZ_CHECK(GlobalLock(h) != nullptr, "%s %d: handle %u names no block", what, i, h);
    FUZZ_CHECK(!GlobalUnlock(h), "%s %d: block %u left locked", what, i, h);
    FUZZ_CHECK(owned.insert(h).second, "%s %d: block %u has two owners", what, i, h);
}

// A text of the store: no block, or a block of its own that holds its zero.
void CheckText(HGLOBAL h, const char* what, LONG i)
{
    if (!h)
        return;
    CheckOwnBlock(h, what, i);
    const char* text = static_cast<const char*>(GlobalLock(h));
    bool ended = memchr(text, 0, GlobalSize(h)) != nullptr;
    GlobalUnlock(h);
    FUZZ_CHECK(ended, "%s %d: text without its zero byte in %u bytes", what, i, GlobalSize(h));
}

// An array of the store, locked for reading: its counter names a record
// inside it. nullptr when the read failed before the array was made.
template <typename Record>
const Record* LockArray(HGLOBAL h, LONG num, bool complete, const char* what)
{
    if (!h) {
        FUZZ_CHECK(!complete, "%s: a complete read left no array", what);
        return nullptr;
    }
    CheckOwnBlock(h, what, num);
    FUZZ_CHECK(num >= -1 && uint64_t(num + 1) * sizeof(Record) <= GlobalSize(h),
               "%s: counter %d beyond the array of %u bytes", what, num, GlobalSize(h));
    return static_cast<const Record*>(GlobalLock(h));
}

bool Ended(const char* field, size_t size)
{
    return memchr(field, 0, size) != nullptr;
}

void CheckServ(bool complete)
{
    const SERV* serv = LockArray<SERV>(hGblServ, numserv, complete, "serv");
    if (!serv)
        return;
    for (LONG i = 0; i <= numserv; i++) {
        CheckText(serv[i].hGblN1, "serv N1", i);
        CheckText(serv[i].hGblN2, "serv N2", i);
        CheckText(serv[i].hGblTexto, "serv Texto", i);
        CheckText(serv[i].hGblCont, "serv Cont", i);
    }
    GlobalUnlock(hGblServ);
}

void CheckBd(bool complete)
{
    const BD* bd = LockArray<BD>(hGblBd, numbd, complete, "bd");
    if (!bd)
        return;
    for (LONG i = 0; i <= numbd; i++) {
        for (HGLOBAL h : {bd[i].hGblNome, bd[i].hGblResp, bd[i].hGblMorada, bd[i].hGblTelef, bd[i].hGblServ,
                          bd[i].hGblNorma, bd[i].hGblTipo, bd[i].hGblDesc, bd[i].hGblObs})
            CheckText(h, "bd field", i);
    }
    GlobalUnlock(hGblBd);
}

void CheckLiga(bool complete)
{
    const LIGA* liga = LockArray<LIGA>(hGblLiga, numlig, complete, "liga");
    if (!liga)
        return;
    for (LONG i = 0; i <= numlig; i++) {
        const LIGA& l = liga[i];
        FUZZ_CHECK(Ended(l.Pais, sizeof l.Pais) && Ended(l.Nome, sizeof l.Nome) &&
                       Ended(l.Num, sizeof l.Num) && Ended(l.Cod, sizeof l.Cod),
                   "liga %d: a field without its zero byte", i);
    }
    GlobalUnlock(hGblLiga);
}

void CheckTema(bool complete)
{
    const TEMA* tema = LockArray<TEMA>(hGblTema, numtema, complete, "tema");
    if (!tema) {
        FUZZ_CHECK(hGblTemaBd == 0, "tema: database names without themes");
        return;
    }
    LONG entries = 0;
    if (hGblTemaBd) {
        CheckOwnBlock(hGblTemaBd, "tema names", 0);
        entries = LONG(GlobalSize(hGblTemaBd) / sizeof(TEMABD));
        const TEMABD* names = static_cast<const TEMABD*>(GlobalLock(hGblTemaBd));
        for (LONG i = 0; i < entries; i++)
            CheckText(names[i].hGblBd, "tema name", i);
        GlobalUnlock(hGblTemaBd);
    }
    for (LONG i = 0; i <= numtema; i++) {
        const TEMA& t = tema[i];
        FUZZ_CHECK(Ended(t.Tema, sizeof t.Tema), "tema %d: name without its zero byte", i);
        // The screens list the names First to First + Num - 1 of a loaded theme.
        FUZZ_CHECK(!complete || (t.First >= 0 && t.Num >= 0 && int64_t(t.First) + t.Num <= entries),
                   "tema %d: names %d to %d + %d of %d entries", i, t.First, t.First, t.Num, entries);
    }
    GlobalUnlock(hGblTema);
}

// One read of the file as the load sequence makes it: 1 when it was read
// whole.
int Pass(const CatalogueFile& file)
{
    SilentHost& host = Host();
    host.boxes = 0;

    // As LoadCatalogue clears the store before its first reader.
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;

    int complete = file.read();
    FUZZ_CHECK(complete == 0 || complete == 1, "%s: the reader returned %d", file.name, complete);
    FUZZ_CHECK(host.boxes == (complete ? 0 : 1), "%s: %s with %d message boxes", file.name,
               complete ? "read whole" : "failed", host.boxes);
    FUZZ_CHECK(platform::OpenFileCount() == 0, "%s: %d files left open", file.name,
               platform::OpenFileCount());

    owned.clear();
    file.check(complete != 0);

    ReleaseCatalogue();
    FUZZ_CHECK(platform::LiveBlockCount() == 0, "%s: %u blocks alive after ReleaseCatalogue", file.name,
               platform::LiveBlockCount());
    return complete;
}

}  // namespace

const CatalogueFile kServ = {"serv.txt", ReadServ, 8000, CheckServ};
const CatalogueFile kBd = {"ltbds.txt", ReadBd, 5000, CheckBd};
const CatalogueFile kLiga = {"Lig_Int.txt", ReadLiga, 1000, CheckLiga};
const CatalogueFile kTema = {"lstbds.txt", ReadTema, 1000, CheckTema};

void RunReader(const CatalogueFile& file, const uint8_t* data, size_t size)
{
    InFolder in;
    WriteInput(file.name, data, size);

    DWORD before = platform::AllocationCount();
    int complete = Pass(file);
    DWORD allocations = platform::AllocationCount() - before;
    // A whole read reads every chunk and then the empty one at the end.
    DWORD reads = complete ? DWORD(size / file.chunk) + 1 : 0;

    if (ArmFailure(data, size, allocations, reads)) {
        int again = Pass(file);
        Disarm();
        FUZZ_CHECK(!again, "%s: read whole although an allocation or a read failed", file.name);
    }
}

}  // namespace fuzzing
