// bench_check_dump [RUNS]: quilvar-check --dump on a generated catalogue of
// 100,000 databases, beside cat of the same four files and beside iconv
// from Windows-1252 to UTF-8 of them (which reads and re-encodes the same
// bytes), all written to /dev/null, each in a fresh process, in turn. Prints
// the median wall time of each and the ratios, and the peak resident memory
// of the dump beside that of a process that only loads the catalogue (the
// catalogue's own).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/catalogue/generated.h"
#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"

namespace {

namespace fs = std::filesystem;

const long kDatabases = 100000;

// The generated databases (with an accented letter in each) and one record
// in each of the other files.
void Generate(const fs::path& dir)
{
    fs::create_directories(dir);
    const GeneratedKind& bases = *FindGeneratedKind("ltbds.txt");
    WriteGenerated(bases, dir.string(), kDatabases * static_cast<long>(bases.record(0).size()));
    std::ofstream(dir / "serv.txt", std::ios::binary)
        << "[Ser]\r\nUm\r\n[Niv]\r\n1\r\n[Txt]\r\nA\r\n[Cnt]\r\nB\r\n\r\n";
    std::ofstream(dir / "Lig_Int.txt", std::ios::binary) << "PAIS;REDE;1234;1\r\n";
    std::ofstream(dir / "lstbds.txt", std::ios::binary) << "[TEMA]\r\nBASE 0000001\r\n\r\n";
}

struct Run {
    double seconds;
    long peakKb;
};

// Runs `child` in a fresh process with its output and its notes on
// /dev/null.
template <typename Child>
Run Measure(Child child)
{
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        child();
        std::_Exit(127);
    }
    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_check_dump: a measured run failed\n");
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss};
}

Run Median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    fs::path dir = fs::temp_directory_path() / ("bench-check-dump-" + std::to_string(getpid()));
    Generate(dir);
    std::string folder = dir.string();
    std::string check = QUILVAR_BINARY_DIR "/quilvar-check";

    std::vector<Run> cat, iconv, dump, load;
    for (int i = 0; i < count; i++) {
        iconv.push_back(Measure([&] {
            chdir(folder.c_str());
            execlp("iconv", "iconv", "-f", "CP1252", "-t", "UTF-8", "serv.txt", "ltbds.txt", "Lig_Int.txt",
                   "lstbds.txt", (char*)nullptr);
        }));
        cat.push_back(Measure([&] {
            chdir(folder.c_str());
            execlp("cat", "cat", "serv.txt", "ltbds.txt", "Lig_Int.txt", "lstbds.txt", (char*)nullptr);
        }));
        dump.push_back(
            Measure([&] { execl(check.c_str(), check.c_str(), "--dump", folder.c_str(), (char*)nullptr); }));
        load.push_back(Measure([&] {
            chdir(folder.c_str());
            platform::ConsoleHost console;
            platform::UseHost(&console);
            int loaded = LoadCatalogue();
            ReleaseCatalogue();
            std::_Exit(loaded ? 0 : 1);
        }));
    }
    fs::remove_all(dir);

    Run c = Median(cat), v = Median(iconv), d = Median(dump), l = Median(load);
    std::printf("quilvar-check --dump, %ld databases, median of %d runs\n", kDatabases, count);
    std::printf("  cat            %8.1f ms  %7ld KB peak\n", c.seconds * 1000, c.peakKb);
    std::printf("  iconv          %8.1f ms  %7ld KB peak\n", v.seconds * 1000, v.peakKb);
    std::printf("  --dump         %8.1f ms  %7ld KB peak\n", d.seconds * 1000, d.peakKb);
    std::printf("  load only      %8.1f ms  %7ld KB peak\n", l.seconds * 1000, l.peakKb);
    std::printf("  time --dump / cat:          %5.1fx   (target at most 3x)\n", d.seconds / c.seconds);
    std::printf("  time --dump / iconv:        %5.2fx  (goal at most 1.2x)\n", d.seconds / v.seconds);
    std::printf("  memory --dump - load only:  %5ld KB  (target a few MB)\n", d.peakKb - l.peakKb);
    return 0;
}
