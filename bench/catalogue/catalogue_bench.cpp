// Reading each catalogue file of generated sizes up to 10 MB (the databases
// file of 10 MB holds 100,000 databases), beside a plain read of the same
// file in the same chunks. Bytes per second are reported for each; the
// complexity fit over the sizes shows that loading grows linearly.
//
// What each benchmark times:
// - BM_Load*: the reader alone, from opening the file to closing it. The
//   release sequence that empties the store for the next round is not timed.
// - BM_PlainRead*: opening the file and reading it to its end through
//   _lread, in the reader's chunk size into a buffer of the reader's size,
//   zeroed before each read as the reader does; nothing is cut or stored.
// - BM_Release*: the release sequence alone, after an untimed load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "catalogue/catalogue.h"

namespace {

namespace fs = std::filesystem;

const long kMegabyte = 1000 * 1000;

struct Kind {
    const char* file;
    unsigned chunk;
    int (*read)();
    std::string (*record)(long i);
};

std::string ServRecord(long i)
{
    std::string n = std::to_string(i);
    return "[Ser]\r\nServi\xE7o " + n + "\r\nDescri\xE7\xE3o curta\r\n[Niv]\r\n" + std::to_string(1 + i % 2) +
           "\r\n[Txt]\r\nO servi\xE7o " + n + " liga computadores pela rede.\r\n" + std::string(250, 'x') +
           "\r\n[Cnt]\r\nApoio: 01 000 00 00\r\nFax 01 000 00 09\r\n\r\n";
}

// 100 bytes a record, so that 10 MB hold 100,000 databases.
std::string BdRecord(long i)
{
    char name[16];
    std::snprintf(name, sizeof name, "%07ld", i % 10000000);
    return std::string("1-BASE ") + name +
           "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 01\r\n5-Dados\r\n6-Directo\r\n"
           "7-Gratuito\r\n8-Dados diversos.\r\n9-Sem nada\r\n\r\n";
}

std::string LigaRecord(long i)
{
    return "PAIS " + std::to_string(i) + ";REDE;" + std::to_string(i % 9999) + ";1\r\n";
}

std::string TemaRecord(long i)
{
    std::string block = "[TEMA " + std::to_string(i) + "]\r\n";
    for (int n = 0; n < 20; n++)
        block += "BASE " + std::to_string(n) + "\r\n";
    return block + "\r\n";
}

const Kind kKinds[] = {
    {"serv.txt", 8000, ReadServ, ServRecord},
    {"ltbds.txt", 5000, ReadBd, BdRecord},
    {"Lig_Int.txt", 1000, ReadLiga, LigaRecord},
    {"lstbds.txt", 1000, ReadTema, TemaRecord},
};

// A folder holding one generated file of about `bytes` bytes, made once.
fs::path Folder(const Kind& kind, long bytes)
{
    static std::map<std::string, fs::path> made;
    std::string key = std::string(kind.file) + "-" + std::to_string(bytes);
    auto found = made.find(key);
    if (found != made.end())
        return found->second;

    fs::path dir = fs::temp_directory_path() / ("quilvar-bench-" + std::to_string(getpid())) / key;
    fs::create_directories(dir);
    std::ofstream out(dir / kind.file, std::ios::binary);
    long written = 0;
    for (long i = 0; written < bytes; i++) {
        std::string record = kind.record(i);
        out << record;
        written += static_cast<long>(record.size());
    }
    made[key] = dir;
    return dir;
}

void Cleanup()
{
    fs::remove_all(fs::temp_directory_path() / ("quilvar-bench-" + std::to_string(getpid())));
}

// Empties the store as the load sequence does before its first reader.
void ClearStore()
{
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
}

void Load(benchmark::State& state, const Kind& kind)
{
    fs::path dir = Folder(kind, state.range(0));
    fs::current_path(dir);
    long bytes = static_cast<long>(fs::file_size(dir / kind.file));
    for (auto _ : state) {
        ClearStore();
        int loaded = kind.read();
        state.PauseTiming();
        ReleaseCatalogue();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the generated file did not load");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
}

// The same bytes through the same calls in the same chunks, cutting nothing.
void PlainRead(benchmark::State& state, const Kind& kind)
{
    fs::path dir = Folder(kind, state.range(0));
    fs::current_path(dir);
    long bytes = static_cast<long>(fs::file_size(dir / kind.file));
    std::string buffer(kind.chunk + 5, '\0');
    for (auto _ : state) {
        OFSTRUCT of;
        HFILE file = OpenFile(kind.file, &of, OF_READ);
        long total = 0;
        for (;;) {
            std::memset(buffer.data(), 0, buffer.size());
            int got = _lread(file, buffer.data(), kind.chunk);
            if (got <= 0)
                break;
            total += got;
        }
        _lclose(file);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void Release(benchmark::State& state, const Kind& kind)
{
    fs::path dir = Folder(kind, state.range(0));
    fs::current_path(dir);
    long bytes = static_cast<long>(fs::file_size(dir / kind.file));
    for (auto _ : state) {
        state.PauseTiming();
        ClearStore();
        int loaded = kind.read();
        state.ResumeTiming();
        ReleaseCatalogue();
        if (!loaded) {
            state.SkipWithError("the generated file did not load");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

#define CATALOGUE_BENCHMARKS(name, index)                                              \
    void BM_Load##name(benchmark::State& state)                                        \
    {                                                                                  \
        Load(state, kKinds[index]);                                                    \
    }                                                                                  \
    void BM_PlainRead##name(benchmark::State& state)                                   \
    {                                                                                  \
        PlainRead(state, kKinds[index]);                                               \
    }                                                                                  \
    void BM_Release##name(benchmark::State& state)                                     \
    {                                                                                  \
        Release(state, kKinds[index]);                                                 \
    }                                                                                  \
    BENCHMARK(BM_Load##name)                                                           \
        ->RangeMultiplier(2)                                                           \
        ->Range(kMegabyte * 10 / 8, kMegabyte * 10)                                    \
        ->Unit(benchmark::kMillisecond)                                                \
        ->Complexity(benchmark::oN);                                                   \
    BENCHMARK(BM_PlainRead##name)->Arg(kMegabyte * 10)->Unit(benchmark::kMillisecond); \
    BENCHMARK(BM_Release##name)->Arg(kMegabyte * 10)->Unit(benchmark::kMillisecond)

CATALOGUE_BENCHMARKS(Serv, 0);
CATALOGUE_BENCHMARKS(Bd, 1);
CATALOGUE_BENCHMARKS(Liga, 2);
CATALOGUE_BENCHMARKS(Tema, 3);

// Removes the generated files when the program ends.
struct Cleaner {
    ~Cleaner() { Cleanup(); }
} cleaner;

}  // namespace
