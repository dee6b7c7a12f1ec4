// Loading must keep storing exactly what it stores: generated catalogues of
// every shape the readers meet (records cut by chunk boundaries, multi-line
// texts, fields too long for their members, malformed records, empty files)
// are loaded, and both what quilvar-check --dump prints and everything the
// store holds (each array's and each text block's size and bytes, the
// counters, the message boxes) are compared with digests taken when the
// readers were known to be right.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue_fixture.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void Add(const void* bytes, size_t n)
    {
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; i++)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void Add(int64_t n) { Add(&n, sizeof n); }
    void Add(const std::string& s)
    {
        Add(static_cast<int64_t>(s.size()));
        Add(s.data(), s.size());
    }
    // A block: its size and every byte of it; 0 for no block.
    void AddBlock(HGLOBAL h)
    {
        if (!h) {
            Add(int64_t{-1});
            return;
        }
        DWORD size = GlobalSize(h);
        Add(int64_t{size});
        Add(GlobalLock(h), size);
        GlobalUnlock(h);
    }
};

// A small deterministic generator of bytes.
struct Random {
    uint32_t seed;
    uint32_t Next(uint32_t below)
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    }
    // A run of text: letters, spaces, accented letters, now and then a quote
    // or a backslash, and some inner line ends.
    std::string Text(uint32_t most, bool lines)
    {
        static const char kBytes[] = "abcdefghij KLMNOPQRST 0123456789 .,:\xE7\xE3\xE9\xF5\"\\";
        std::string s;
        uint32_t n = Next(most + 1);
        for (uint32_t i = 0; i < n; i++) {
            if (lines && Next(30) == 0)
                s += "\r\n";
            else
                s += kBytes[Next(sizeof kBytes - 1)];
        }
        return s;
    }
};

std::string MakeServ(Random& r, int records)
{
    std::string s = records > 0 && r.Next(4) == 0 ? r.Text(20, false) : "";
    for (int i = 0; i < records; i++) {
        s += "[Ser]\r\n";
        s += r.Text(40, false);
        for (uint32_t extra = r.Next(4); extra > 0; extra--) {
            s += "\r\n";
            s += r.Text(40, false);
        }
        if (r.Next(8) != 0)
            s += "\r\n";
        s += "[Niv]\r\n";
        s += r.Next(5) == 0 ? 'x' : static_cast<char>('0' + r.Next(10));
        s += "\r\n[Txt]\r\n";
        s += r.Text(r.Next(6) == 0 ? 3000 : 300, true);
        s += "\r\n[Cnt]\r\n";
        s += r.Text(100, true);
        s += "\r\n";
        if (r.Next(10) != 0)
            s += "\r\n";
    }
    return s;
}

std::string MakeBd(Random& r, int records)
{
    std::string s = records > 0 && r.Next(4) == 0 ? r.Text(20, false) : "";
    for (int i = 0; i < records; i++) {
        for (int f = 1; f <= 9; f++) {
            s += static_cast<char>('0' + f);
            s += '-';
            s += r.Text(f == 8 && r.Next(6) == 0 ? 2000 : 60, f > 1);
            s += "\r\n";
        }
        if (r.Next(10) != 0)
            s += "\r\n";
    }
    return s;
}

std::string MakeLiga(Random& r, int records)
{
    std::string s;
    for (int i = 0; i < records; i++) {
        s += r.Text(30, false);
        s += ';';
        s += r.Text(24, false);
        s += ';';
        if (r.Next(20) != 0) {
            s += r.Text(10, false);
            s += ';';
        }
        s += r.Text(3, false);
        s += "\r\n";
    }
    return s;
}

std::string MakeTema(Random& r, int blocks)
{
    std::string s;
    for (int i = 0; i < blocks; i++) {
        s += '[';
        s += r.Text(r.Next(10) == 0 ? 40 : 20, false);
        s += "]\r\n";
        if (r.Next(15) == 0) {
            s += '[';
            s += r.Text(10, false);
            s += "]\r\n";
        }
        for (uint32_t n = r.Next(40); n > 0; n--) {
            s += r.Text(20, false);
            s += "\r\n";
        }
        if (r.Next(8) != 0)
            s += "\r\n";
    }
    return s;
}

struct Catalogue {
    const char* name;
    uint32_t seed;
    int records;  // of each file; 0 for empty files
    int broken;   // 1 to 4: that file (in load order) ends in a record that never completes
    uint64_t dump;
    uint64_t store;
};

// A last record that never completes, for each file in load order.
const char* const kBrokenEnds[] = {
    "[Ser]\r\nT\r\n[Niv]\r\n1\r\n[Txt]\r\nx",
    "1-X\r\n2-\r\n3-\r\n4-",
    "A;B;C;D",
    "[LONGO]\r\n",
};

// The generated catalogues and their digests.
const Catalogue kCatalogues[] = {
    {"empty", 1, 0, 0, 0x0f9db9d74af1a8a7ull, 0x9c3a45a48a958bbdull},
    {"one record each", 2, 1, 0, 0x9c2fd54d7711bba5ull, 0x7fb286986e2f9a72ull},
    {"small", 3, 30, 0, 0x1212f8ae7e5a8cd2ull, 0xe8af18b9008fbf50ull},
    {"medium", 4, 400, 0, 0x889bb978d1d93225ull, 0x652d86f90aab3261ull},
    {"large", 5, 3000, 0, 0x3726684adf186350ull, 0xbe5795c07439454eull},
    {"other large", 6, 3000, 0, 0x1dc18124d2f73ee1ull, 0xdee5cd4da5f3550full},
    {"services broken", 7, 300, 1, 0x662a9a48dcea7f23ull, 0x43ae3f8fdc3b1bc8ull},
    {"databases broken", 8, 300, 2, 0x8db42882d82b1ff7ull, 0x610599ef30357282ull},
    {"links broken", 9, 300, 3, 0xdf920816a350e858ull, 0xd905e0407ff4d86bull},
    {"themes broken", 10, 300, 4, 0xd9032de5087fa4ffull, 0x8ca59070db6f00a6ull},
};

struct Dumped {
    std::string output;
    int status;
};

// The lines of standard error without what names the folder (which differs
// from one checkout and run to the next) and without the program's name.
std::string WithoutFolderLines(const std::string& output)
{
    const std::string name = "quilvar-check: ";
    std::string kept;
    size_t from = 0;
    while (from < output.size()) {
        size_t end = output.find('\n', from);
        end = end == std::string::npos ? output.size() : end + 1;
        std::string line = output.substr(from, end - from);
        from = end;
        if (line.rfind(name + "reading the catalogue in ", 0) == 0 ||
            line.rfind(name + "could not read ", 0) == 0)
            continue;
        kept += line.rfind(name, 0) == 0 ? line.substr(name.size()) : line;
    }
    return kept;
}

// What quilvar-check --dump prints for the folder, standard error included.
Dumped Dump(const fs::path& dir)
{
    std::string command =
        std::string(QUILVAR_BINARY_DIR) + "/quilvar-check --dump '" + dir.string() + "' 2>&1";
    Dumped dumped{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return dumped;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        dumped.output.append(buffer, n);
    dumped.status = pclose(pipe);
    dumped.output = WithoutFolderLines(dumped.output);
    return dumped;
}

using Digests = CatalogueTest;

// Everything the store holds after a load: counters, arrays, blocks, boxes.
uint64_t StoreDigest(int loaded, const std::vector<ShownBox>& boxes)
{
    Digest d;
    d.Add(int64_t{loaded});
    for (const ShownBox& box : boxes) {
        d.Add(box.caption);
        d.Add(box.text);
        d.Add(int64_t{box.style});
    }
    for (LONG n : {numserv, numbd, numlig, numtema})
        d.Add(int64_t{n});
    for (HGLOBAL array : {hGblServ, hGblBd, hGblLiga, hGblTema, hGblTemaBd})
        d.Add(int64_t{array ? GlobalSize(array) : -1});

    if (const SERV* s = static_cast<const SERV*>(GlobalLock(hGblServ))) {
        for (DWORD i = 0; i < GlobalSize(hGblServ) / sizeof(SERV); i++) {
            d.Add(int64_t{s[i].Nivel});
            for (HGLOBAL h : {s[i].hGblN1, s[i].hGblN2, s[i].hGblTexto, s[i].hGblCont})
                d.AddBlock(h);
        }
        GlobalUnlock(hGblServ);
    }
    if (const BD* b = static_cast<const BD*>(GlobalLock(hGblBd))) {
        for (DWORD i = 0; i < GlobalSize(hGblBd) / sizeof(BD); i++)
            for (HGLOBAL h : {b[i].hGblNome, b[i].hGblResp, b[i].hGblMorada, b[i].hGblTelef, b[i].hGblServ,
                              b[i].hGblNorma, b[i].hGblTipo, b[i].hGblDesc, b[i].hGblObs})
                d.AddBlock(h);
        GlobalUnlock(hGblBd);
    }
    if (const LIGA* l = static_cast<const LIGA*>(GlobalLock(hGblLiga))) {
        d.Add(l, GlobalSize(hGblLiga));
        GlobalUnlock(hGblLiga);
    }
    if (const TEMA* t = static_cast<const TEMA*>(GlobalLock(hGblTema))) {
        for (DWORD i = 0; i < GlobalSize(hGblTema) / sizeof(TEMA); i++) {
            d.Add(t[i].Tema, sizeof t[i].Tema);
            d.Add(int64_t{t[i].First});
            d.Add(int64_t{t[i].Num});
        }
        GlobalUnlock(hGblTema);
    }
    if (const TEMABD* e = static_cast<const TEMABD*>(GlobalLock(hGblTemaBd))) {
        for (DWORD i = 0; i < GlobalSize(hGblTemaBd) / sizeof(TEMABD); i++)
            d.AddBlock(e[i].hGblBd);
        GlobalUnlock(hGblTemaBd);
    }
    return d.value;
}

TEST_F(Digests, GeneratedCataloguesLoadAsBefore)
{
    for (const Catalogue& c : kCatalogues) {
        SCOPED_TRACE(c.name);
        Random r{c.seed};
        std::string files[] = {MakeServ(r, c.records), MakeBd(r, c.records), MakeLiga(r, c.records),
                               MakeTema(r, c.records / 3 + (c.records > 0))};
        if (c.broken)
            files[c.broken - 1] += kBrokenEnds[c.broken - 1];
        if (c.broken == 4)
            files[3] += std::string(1200, 'n');
        Write("serv.txt", files[0]);
        Write("ltbds.txt", files[1]);
        Write("Lig_Int.txt", files[2]);
        Write("lstbds.txt", files[3]);

        Dumped dumped = Dump(fs::current_path());
        Digest dump;
        dump.Add(dumped.output);
        dump.Add(int64_t{dumped.status});

        ReleaseCatalogue();
        ClearStore();
        size_t before = Boxes().size();
        int loaded = LoadCatalogue();
        std::vector<ShownBox> boxes(Boxes().begin() + static_cast<long>(before), Boxes().end());
        uint64_t store = StoreDigest(loaded, boxes);

        EXPECT_EQ(dump.value, c.dump) << std::hex << dump.value << "\n" << dumped.output.substr(0, 400);
        EXPECT_EQ(store, c.store) << std::hex << store;
    }
}

// The sample catalogue: when data/ is edited on purpose, its files' digest
// changes, and both figures are taken anew once its dump has been checked.
const uint64_t kSampleFiles = 0x2fc0be6f1fdcf78full;
const uint64_t kSampleDump = 0x8c910ba46415616full;

TEST_F(Digests, TheSampleDataDumpsAsBefore)
{
    fs::path data = fs::path(QUILVAR_SOURCE_DIR) / "data";
    Digest files;
    for (const char* name : {"serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt"}) {
        std::ifstream in(data / name, std::ios::binary);
        files.Add(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    Dumped dumped = Dump(data);
    Digest d;
    d.Add(dumped.output);
    d.Add(int64_t{dumped.status});
    EXPECT_EQ(dumped.status, 0) << dumped.output;
    ASSERT_EQ(files.value, kSampleFiles) << "data/ changed: its files' digest is now 0x" << std::hex
                                         << files.value << " and its dump's 0x" << d.value;
    EXPECT_EQ(d.value, kSampleDump) << std::hex << d.value;
}

}  // namespace
