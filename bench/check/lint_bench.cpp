// bench_check_lint [RUNS]: quilvar-check DIR (the lint) on generated
// catalogues of 1, 16 and 100 MB in all (the four files, a quarter each,
// and the sample's welcome text), in Windows-1252 with CR LF and as UTF-8
// with LF, beside a fresh process that loads the same catalogue as the
// program does at its start; each in a fresh process, the two in turn, their
// output on /dev/null. Prints the medians of the wall time and the peak
// resident memory of each and their ratios, beside the goals.
//
// bench_check_lint load DIR: the load alone, as the yardstick runs it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/catalogue/generated.h"
#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"

namespace {

namespace fs = std::filesystem;

const double kGoalTime = 2.0;
const double kGoalMemory = 1.2;

struct Run {
    double seconds;
    long peakKb;
};

// Runs the program with its arguments in a fresh process, its output and
// its notes on /dev/null. Status 0 and 1 (warnings) are the lint's clean
// answers.
Run Measure(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            std::_Exit(127);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "bench_check_lint: %s failed\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss};
}

double MedianSeconds(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2].seconds;
}

long MedianPeak(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.peakKb < b.peakKb; });
    return runs[runs.size() / 2].peakKb;
}

// The generated catalogue of about `total` bytes in `dir`, and its UTF-8 LF
// copy in `utf8`.
bool Make(const fs::path& dir, const fs::path& utf8, long total)
{
    fs::create_directories(dir);
    fs::create_directories(utf8);
    for (const GeneratedKind& kind : kGeneratedKinds)
        if (WriteGenerated(kind, dir.string(), total / 4) < 0 ||
            !WriteUtf8Copy((dir / kind.file).string(), (utf8 / kind.file).string()))
            return false;
    fs::path welcome = fs::path(QUILVAR_SOURCE_DIR) / "data" / "Inicio.txt";
    std::error_code error;
    fs::copy_file(welcome, dir / "Inicio.txt", error);
    return !error && WriteUtf8Copy((dir / "Inicio.txt").string(), (utf8 / "Inicio.txt").string());
}

int Load(const char* dir)
{
    if (chdir(dir) != 0)
        return 1;
    platform::ConsoleHost console;
    platform::UseHost(&console);
    int loaded = LoadCatalogue();
    ReleaseCatalogue();
    return loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "load") == 0)
        return Load(argv[2]);
    int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';
    std::string check = QUILVAR_BINARY_DIR "/quilvar-check";
    fs::path root = fs::temp_directory_path() / ("bench-check-lint-" + std::to_string(getpid()));

    std::printf(
        "quilvar-check DIR beside the program's load of DIR, each in a fresh process, median of %d runs\n",
        count);
    std::printf("  (goals: time at most %.0fx, peak memory at most %.1fx)\n", kGoalTime, kGoalMemory);
    for (long megabytes : {1L, 16L, 100L}) {
        fs::path dir = root / (std::to_string(megabytes) + "mb"),
                 utf8 = root / (std::to_string(megabytes) + "mb-utf8");
        if (!Make(dir, utf8, megabytes * 1000 * 1000)) {
            std::fprintf(stderr, "bench_check_lint: cannot write %s\n", dir.c_str());
            fs::remove_all(root);
            return 1;
        }
        for (const fs::path& folder : {dir, utf8}) {
            std::vector<Run> lint, load;
            for (int i = 0; i < count; i++) {
                load.push_back(Measure({self, "load", folder.string()}));
                lint.push_back(Measure({check, folder.string()}));
            }
            double t = MedianSeconds(lint), l = MedianSeconds(load);
            long tp = MedianPeak(lint), lp = MedianPeak(load);
            std::printf(
                "  %4ld MB %-12s lint %8.1f ms %7ld KB   load %8.1f ms %7ld KB   time %5.2fx  memory "
                "%5.2fx\n",
                megabytes, folder == dir ? "Windows-1252" : "UTF-8 LF", t * 1000, tp, l * 1000, lp, t / l,
                double(tp) / double(lp));
        }
        fs::remove_all(dir);
        fs::remove_all(utf8);
    }
    fs::remove_all(root);
    return 0;
}
