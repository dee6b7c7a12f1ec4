// bench_check_dump [RUNS]: quilvar-check --dump on a generated catalogue of
// 100,000 databases, beside cat of the same four files, both written to
// /dev/null, each in a fresh process, the two alternating. Prints the median wall time of each
// and their ratio, and the peak resident memory of the dump beside that of a
// process that only loads the catalogue (the catalogue's own).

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

#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"

namespace {

namespace fs = std::filesystem;

const long kDatabases = 100000;

void Generate(const fs::path& dir)
{
    fs::create_directories(dir);
    std::ofstream bd(dir / "ltbds.txt", std::ios::binary);
    char name[16];
    for (long i = 0; i < kDatabases; i++) {
        std::snprintf(name, sizeof name, "%07ld", i);
        bd << "1-BASE " << name
           << "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 01\r\n5-Dados\r\n6-Directo\r\n"
              "7-Gratuito\r\n8-Dados diversos.\r\n9-Sem nada\r\n\r\n";
    }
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

    std::vector<Run> cat, dump, load;
    for (int i = 0; i < count; i++) {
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

    Run c = Median(cat), d = Median(dump), l = Median(load);
    std::printf("quilvar-check --dump, %ld databases, median of %d runs\n", kDatabases, count);
    std::printf("  cat            %8.1f ms  %7ld KB peak\n", c.seconds * 1000, c.peakKb);
    std::printf("  --dump         %8.1f ms  %7ld KB peak\n", d.seconds * 1000, d.peakKb);
    std::printf("  load only      %8.1f ms  %7ld KB peak\n", l.seconds * 1000, l.peakKb);
    std::printf("  time --dump / cat:          %5.1fx   (target at most 3x)\n", d.seconds / c.seconds);
    std::printf("  memory --dump - load only:  %5ld KB  (target a few MB)\n", d.peakKb - l.peakKb);
    return 0;
}
