/*
 * Runs a catalogue reader up to three times on one input: as given, as its converted copy, and
 * with one allocation or read made to fail. RunReader writes the file and calls Pass, which clears
 * the store's globals, reads, checks the records, takes a digest and releases everything. A
 * CatalogueFile ties each reader to the check for its records. The checks and the digest reach the
 * store through its global handles and counters, and every Pass overwrites lastDigest, so a caller
 * that compares two passes has to save the first digest.
 */
#include "fuzz/catalogue_driver.h"

#include <cstring>
#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "fuzz/forma_inteira.h"
#include "fuzz/fuzz_support.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"

namespace fuzzing {

namespace {

// The blocks met so far in the store: each has a single owner, or the
// release would free it twice.
std::set<HGLOBAL> owned;

// To be called once per handle in a pass, since a second call for the same block reports two
// owners.
void CheckOwnBlock(HGLOBAL h, const char* what, LONG i)
{
    FUZZ_CHECK(GlobalLock(h) != nullptr, "%s %d: handle %u names no block", what, i, h);
    // GlobalUnlock returns zero once the lock count is back at zero, so a lock the reader forgot
    // shows up here as a nonzero answer.
    FUZZ_CHECK(!GlobalUnlock(h), "%s %d: block %u left locked", what, i, h);
    FUZZ_CHECK(owned.insert(h).second, "%s %d: block %u has two owners", what, i, h);
}

// A text of the store: no block, or a block of its own that holds its zero.
void CheckText(HGLOBAL h, const char* what, LONG i)
{
    // A zero handle never enters owned, so many records may lack the same text.
    if (!h)
        return;
    CheckOwnBlock(h, what, i);
    const char* text = static_cast<const char*>(GlobalLock(h));
    // The search is bounded by the block's size, so a text without its zero is reported rather
    // than read past its end.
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
    // Has to come before the lock that is handed out: the check expects its own unlock to bring
    // the count down to zero.
    CheckOwnBlock(h, what, num);
    // The counter is the index of the last record, -1 for none: a counter of 2 needs room for
    // three records. The product is taken in 64 bits so that a huge counter cannot wrap round and
    // pass.
    FUZZ_CHECK(num >= -1 && uint64_t(num + 1) * sizeof(Record) <= GlobalSize(h),
               "%s: counter %d beyond the array of %u bytes", what, num, GlobalSize(h));
    // The array stays locked; the caller unlocks it after its walk.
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
    // Only the handles listed in MembrosBd are followed, here and in the digest.
    for (LONG i = 0; i <= numbd; i++) {
        for (HGLOBAL BD::*member : MembrosBd)
            CheckText(bd[i].*member, "bd field", i);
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
        // Names are reached only through a theme's First and Num, so without themes no block of
        // names may remain.
        FUZZ_CHECK(hGblTemaBd == 0, "tema: database names without themes");
        return;
    }
    LONG entries = 0;
    if (hGblTemaBd) {
        CheckOwnBlock(hGblTemaBd, "tema names", 0);
        // The entries are counted from the block's size, so slots that no theme refers to are
        // checked too: each is zero or a text of its own.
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

// FNV-1a over everything the store holds: the counters, the arrays and the
// bytes of every text block.
struct StoreDigest {
    uint64_t value = 14695981039346656037ull;
    void Add(const void* bytes, size_t n)
    {
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; i++)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void Block(HGLOBAL h)
    {
        // The size goes in before the bytes, so that "ab" followed by "c" differs from "a"
        // followed by "bc". A missing block adds just a size of zero.
        DWORD size = h ? GlobalSize(h) : 0;
        Add(&size, sizeof size);
        if (h) {
            Add(GlobalLock(h), size);
            GlobalUnlock(h);
        }
    }
};

// Handle values may differ between two passes that read the same content, so for serv, bd and the
// theme names the blocks behind the handles are hashed instead of the handles. The liga and tema
// arrays go in as whole blocks.
uint64_t DigestOfStore()
{
    StoreDigest d;
    for (LONG n : {numserv, numbd, numlig, numtema})
        d.Add(&n, sizeof n);
    d.Block(hGblLiga);
    d.Block(hGblTema);
    if (const SERV* serv = hGblServ ? static_cast<const SERV*>(GlobalLock(hGblServ)) : nullptr) {
        // The block's size limits the walk as well as the counter, so the digest does not depend
        // on the counter fitting the array.
        for (LONG i = 0; i <= numserv && (i + 1) * sizeof(SERV) <= GlobalSize(hGblServ); i++) {
            d.Add(&serv[i].Nivel, sizeof serv[i].Nivel);
            for (HGLOBAL h : {serv[i].hGblN1, serv[i].hGblN2, serv[i].hGblTexto, serv[i].hGblCont})
                d.Block(h);
        }
        GlobalUnlock(hGblServ);
    }
    if (const BD* bd = hGblBd ? static_cast<const BD*>(GlobalLock(hGblBd)) : nullptr) {
        for (LONG i = 0; i <= numbd && (i + 1) * sizeof(BD) <= GlobalSize(hGblBd); i++)
            for (HGLOBAL BD::*member : MembrosBd)
                d.Block(bd[i].*member);
        GlobalUnlock(hGblBd);
    }
    if (const TEMABD* names = hGblTemaBd ? static_cast<const TEMABD*>(GlobalLock(hGblTemaBd)) : nullptr) {
        for (DWORD i = 0; i < GlobalSize(hGblTemaBd) / sizeof(TEMABD); i++)
            d.Block(names[i].hGblBd);
        GlobalUnlock(hGblTemaBd);
    }
    return d.value;
}

// The store the last pass left, before its release.
uint64_t lastDigest;

// One read of the file as the load sequence makes it: 1 when it was read
// whole.
int Pass(const CatalogueFile& file)
{
    SilentHost& host = Host();
    host.boxes = 0;

    // As LoadCatalogue clears the store before its first reader.
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    // Nothing is lost by overwriting the handles: the previous pass ended with a release and a
    // check that no block was alive.
    numserv = numbd = numtema = numlig = 0;

    int complete = file.read();
    FUZZ_CHECK(complete == 0 || complete == 1, "%s: the reader returned %d", file.name, complete);
    // A failed read has to tell the user exactly once, a whole one not at all.
    FUZZ_CHECK(host.boxes == (complete ? 0 : 1), "%s: %s with %d message boxes", file.name,
               complete ? "read whole" : "failed", host.boxes);
    FUZZ_CHECK(platform::OpenFileCount() == 0, "%s: %d files left open", file.name,
               platform::OpenFileCount());

    // Handles of an earlier pass must not count as owners in this one.
    owned.clear();
    file.check(complete != 0);
    // Taken between the check and the release, while the blocks still exist.
    lastDigest = DigestOfStore();

    ReleaseCatalogue();
    FUZZ_CHECK(platform::LiveBlockCount() == 0, "%s: %u blocks alive after ReleaseCatalogue", file.name,
               platform::LiveBlockCount());
    return complete;
}

}  // namespace

// The name has to be the one the reader opens, because RunReader writes the input under it.
const CatalogueFile kServ = {"serv.txt", ReadServ, 8000, CheckServ};
const CatalogueFile kBd = {"ltbds.txt", ReadBd, 5000, CheckBd};
const CatalogueFile kLiga = {"Lig_Int.txt", ReadLiga, 1000, CheckLiga};
const CatalogueFile kTema = {"lstbds.txt", ReadTema, 1000, CheckTema};

void RunReader(const CatalogueFile& file, const uint8_t* data, size_t size)
{
    InFolder in;
    WriteInput(file.name, data, size);

    DWORD before = platform::AllocationCount();
    DWORD readsBefore = platform::ReadCount();
    int complete = Pass(file);
    DWORD allocations = platform::AllocationCount() - before;
    // A refused read passes 0, which ArmFailure takes as unknown, leaving it the allocations to
    // choose from.
    DWORD reads = complete ? platform::ReadCount() - readsBefore : 0;

    // The file reads exactly as its Windows-1252 CR LF copy, unless that copy
    // would itself be converted again (text converted to UTF-8 twice).
    uint64_t digest = lastDigest;
    std::string copy = ConvertedWhole(data, size);
    const uint8_t* copied = reinterpret_cast<const uint8_t*>(copy.data());
    // A copy equal to the input would only repeat the first pass, so it is skipped.
    if ((copy.size() != size || memcmp(copy.data(), data, size) != 0) &&
        ConvertedWhole(copied, copy.size()) == copy) {
        WriteInput(file.name, copied, copy.size());
        int again = Pass(file);
        FUZZ_CHECK(again == complete && lastDigest == digest, "%s: read %s, its converted copy %s and %s",
                   file.name, complete ? "whole" : "refused", again ? "whole" : "refused",
                   lastDigest == digest ? "the same" : "a different store");
        // The original goes back because the allocations and reads were counted on it; the failure
        // chosen from those counts must be reached again.
        WriteInput(file.name, data, size);
    }

    if (ArmFailure(data, size, allocations, reads)) {
        // Pass itself checks that the failure showed one message box and left no file open and no
        // block alive.
        int again = Pass(file);
        Disarm();
        FUZZ_CHECK(!again, "%s: read whole although an allocation or a read failed", file.name);
    }
}

}  // namespace fuzzing
