// Reading each catalogue file saved in the forms the door converts (UTF-8
// with LF or CR LF line ends, Windows-1252 with LF), beside reading the same
// records in the files' own form, Windows-1252 with CR LF, which the door
// passes on uncopied.
//
// Each round loads the Windows-1252 CR LF file and then the same catalogue
// in the form benchmarked, each from opening the file to closing it; the
// counter vs_crlf is the form's time over the CR LF file's. The form 0 is
// the CR LF file itself: its vs_crlf is the noise of the comparison.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench/catalogue/generated.h"
#include "catalogue/catalogue.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const long kMegabyte = 1000 * 1000;

const char* const kForms[] = {"windows1252-crlf", "utf8-lf", "utf8-crlf", "windows1252-lf"};

// A folder holding the kind's generated file of about `bytes` bytes in the
// form, made once.
fs::path Folder(const GeneratedKind& kind, long bytes, int form)
{
    static std::map<std::string, fs::path> made;
    std::string key = std::string(kind.file) + "-" + std::to_string(bytes) + "-" + kForms[form];
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    fs::path root = fs::temp_directory_path() / ("quilvar-bench-forms-" + std::to_string(getpid()));
    fs::path dir = root / key;
    fs::create_directories(dir);
    WriteGenerated(kind, dir.string(), bytes);
    if (form != 0) {
        std::stringstream crlf;
        crlf << std::ifstream(dir / kind.file, std::ios::binary).rdbuf();
        std::ofstream(dir / kind.file, std::ios::binary | std::ios::trunc)
            << SavedAs(crlf.str(), form == 1 || form == 2, form == 1 || form == 3);
    }
    made[key] = dir;
    return dir;
}

// One load of the kind's file in the folder: its time in seconds, or -1.
double TimedLoad(const GeneratedKind& kind, const fs::path& dir)
{
    fs::current_path(dir);
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
    Clock::time_point start = Clock::now();
    int loaded = kind.read();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ReleaseCatalogue();
    return loaded ? seconds : -1;
}

void LoadForm(benchmark::State& state, const GeneratedKind& kind)
{
    int form = static_cast<int>(state.range(1));
    fs::path crlf = Folder(kind, state.range(0), 0);
    fs::path saved = Folder(kind, state.range(0), form);
    state.SetLabel(kForms[form]);
    TimedLoad(kind, crlf);
    TimedLoad(kind, saved);
    double baseline = 0, timed = 0;
    for (auto _ : state) {
        double a = TimedLoad(kind, crlf), b = TimedLoad(kind, saved);
        if (a < 0 || b < 0) {
            state.SkipWithError("a generated file did not load");
            break;
        }
        baseline += a;
        timed += b;
        state.SetIterationTime(b);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(fs::file_size(saved / kind.file)));
    state.counters["vs_crlf"] = baseline > 0 ? timed / baseline : 0;
}

void Forms(benchmark::internal::Benchmark* b)
{
    for (long bytes : {kMegabyte, 16 * kMegabyte})
        for (int form = 0; form < 4; form++)
            b->Args({bytes, form});
}

#define FORM_BENCHMARK(name, index)                 \
    void BM_LoadForm##name(benchmark::State& state) \
    {                                               \
        LoadForm(state, kGeneratedKinds[index]);    \
    }                                               \
    BENCHMARK(BM_LoadForm##name)->Apply(Forms)->UseManualTime()->Unit(benchmark::kMicrosecond)

FORM_BENCHMARK(Serv, 0);
FORM_BENCHMARK(Bd, 1);
FORM_BENCHMARK(Liga, 2);
FORM_BENCHMARK(Tema, 3);

}  // namespace
