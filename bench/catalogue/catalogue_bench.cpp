// Reading each catalogue file of generated sizes of 1 KB, 1 MB, 16 MB and
// 100 MB (the databases file of 10 MB holds 86,957 databases), beside a plain
// read of the same file in the same chunks.
//
// BM_Load* times the reader alone, from opening the file to closing it; the
// release sequence that empties the store for the next round is not timed.
// Each round also times the plain read of the same bytes: opening the file
// and reading it to its end through _lread, in the reader's chunk size into
// a buffer of the reader's size, zeroed before each read as the reader does,
// cutting and storing nothing. The two alternate, so that a machine whose
// speed drifts slows both alike, and the counter vs_plain is the load's time
// over the plain read's, beside its target (`target`). bytes_per_second
// shows whether loading has a step between sizes; the complexity fit over
// all sizes whether it grows linearly.
//
// BM_Release* times the release sequence alone, after an untimed load. A
// release takes microseconds where its load takes milliseconds, so it runs a
// fixed number of rounds rather than until the releases add up to the
// benchmark's minimum time, which would take thousands of loads.
//
// Rounds are warm: the C allocator is asked to keep the memory a round frees
// for the next one at every size. Left to itself it keeps blocks up to 32 MB
// and gives larger ones back, so that the rounds of the largest files alone
// would pay for fresh pages, a step between sizes that belongs to the
// allocator. What fresh pages cost is measured by loading in a fresh process
// (bench_catalogue_once).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "bench/catalogue/generated.h"
#include "catalogue/catalogue.h"

namespace {

namespace fs = std::filesystem;

const long kKilobyte = 1000;
const long kMegabyte = 1000 * kKilobyte;

// The most a load may take against the plain read of the same bytes.
const double kTargetVsPlain = 3.0;

using Clock = std::chrono::steady_clock;

fs::path Root()
{
    return fs::temp_directory_path() / ("quilvar-bench-" + std::to_string(getpid()));
}

// A folder holding one generated file of about `bytes` bytes, made once.
fs::path Folder(const GeneratedKind& kind, long bytes)
{
    static std::map<std::string, fs::path> made;
    std::string key = std::string(kind.file) + "-" + std::to_string(bytes);
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    fs::path dir = Root() / key;
    fs::create_directories(dir);
    WriteGenerated(kind, dir.string(), bytes);
    made[key] = dir;
    return dir;
}

// Empties the store as the load sequence does before its first reader.
void ClearStore()
{
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
}

// The same bytes through the same calls in the same chunks, cutting nothing.
long PlainRead(const GeneratedKind& kind, char* buffer)
{
    OFSTRUCT of;
    HFILE file = OpenFile(kind.file, &of, OF_READ);
    long total = 0;
    for (;;) {
        std::memset(buffer, 0, kind.chunk + 5);
        int got = _lread(file, buffer, kind.chunk);
        if (got <= 0)
            break;
        total += got;
    }
    _lclose(file);
    return total;
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void Load(benchmark::State& state, const GeneratedKind& kind)
{
    fs::path dir = Folder(kind, state.range(0));
    fs::current_path(dir);
    long bytes = static_cast<long>(fs::file_size(dir / kind.file));
    std::string buffer(kind.chunk + 5, '\0');
    double loading = 0, plain = 0;
    // One untimed round first, so that even a size timed once is timed warm.
    ClearStore();
    kind.read();
    ReleaseCatalogue();
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        long read = PlainRead(kind, buffer.data());
        Clock::time_point middle = Clock::now();
        ClearStore();
        int loaded = kind.read();
        Clock::time_point end = Clock::now();
        ReleaseCatalogue();
        benchmark::DoNotOptimize(read);
        if (!loaded) {
            state.SkipWithError("the generated file did not load");
            break;
        }
        plain += Seconds(start, middle);
        loading += Seconds(middle, end);
        state.SetIterationTime(Seconds(middle, end));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
    state.counters["vs_plain"] = plain > 0 ? loading / plain : 0;
    state.counters["target"] = kTargetVsPlain;
}

void Release(benchmark::State& state, const GeneratedKind& kind)
{
    fs::path dir = Folder(kind, state.range(0));
    fs::current_path(dir);
    long bytes = static_cast<long>(fs::file_size(dir / kind.file));
    for (auto _ : state) {
        ClearStore();
        int loaded = kind.read();
        Clock::time_point start = Clock::now();
        ReleaseCatalogue();
        state.SetIterationTime(Seconds(start, Clock::now()));
        if (!loaded) {
            state.SkipWithError("the generated file did not load");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (long bytes : {kKilobyte, kMegabyte, 16 * kMegabyte, 100 * kMegabyte})
        b->Arg(bytes);
}

const int kReleaseRounds = 20;

#define CATALOGUE_BENCHMARKS(name, index)          \
    void BM_Load##name(benchmark::State& state)    \
    {                                              \
        Load(state, kGeneratedKinds[index]);       \
    }                                              \
    void BM_Release##name(benchmark::State& state) \
    {                                              \
        Release(state, kGeneratedKinds[index]);    \
    }                                              \
    BENCHMARK(BM_Load##name)                       \
        ->Apply(Sizes)                             \
        ->UseManualTime()                          \
        ->Unit(benchmark::kMicrosecond)            \
        ->Complexity(benchmark::oN);               \
    BENCHMARK(BM_Release##name)                    \
        ->Arg(kMegabyte * 10)                      \
        ->UseManualTime()                          \
        ->Iterations(kReleaseRounds)               \
        ->Unit(benchmark::kMillisecond)

CATALOGUE_BENCHMARKS(Serv, 0);
CATALOGUE_BENCHMARKS(Bd, 1);
CATALOGUE_BENCHMARKS(Liga, 2);
CATALOGUE_BENCHMARKS(Tema, 3);

// Asks the C allocator to keep what it is given back, at every size.
struct WarmAllocator {
    WarmAllocator()
    {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, 0x7FFFFFFF);
    }
} warmAllocator;

// Removes the generated files when the program ends.
struct Cleaner {
    ~Cleaner() { fs::remove_all(Root()); }
} cleaner;

}  // namespace
