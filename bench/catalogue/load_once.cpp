// One catalogue file in a fresh process, for timing whole runs from outside
// (for instance with /usr/bin/time), which is what the program's start pays:
//
//   bench_catalogue_once make DIR BYTES   writes the four generated files of
//                                         about BYTES bytes each into DIR
//   bench_catalogue_once load FILE        loads FILE of the current directory
//                                         with its reader and prints the
//                                         memory it stored over its size
//   bench_catalogue_once plain FILE       reads FILE in its reader's chunks,
//                                         cutting and storing nothing
//   bench_catalogue_once utf8 DIR OUTDIR  writes the four files of DIR into
//                                         OUTDIR saved as UTF-8 with LF
//   bench_catalogue_once catalogue DIR    loads the four files of DIR as the
//                                         program does at its start
//   bench_catalogue_once floor FILE BYTES reads FILE 64 KB at a time and writes
//                                         BYTES bytes of fresh memory: what no
//                                         load that stores BYTES can go below
//   bench_catalogue_once fresh DIR [RUNS] times `load` beside `plain` and beside
//                                         `floor` (with the bytes the load
//                                         stores) of each file of DIR, each run
//                                         a fresh process, in turn, and prints
//                                         the medians and their ratios
//   bench_catalogue_once forms DIR UTF8DIR [RUNS]
//                                         times `load` of each file of UTF8DIR
//                                         beside `load` of the same file of DIR
//
// The memory stored is what the C allocator hands out during the load and the
// slabs the small blocks are cut from: the block table and every block, the
// arrays and the texts; beside it, how much the process's resident memory
// grew.

#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/catalogue/generated.h"
#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"
#include "platform/kernel/memory_hooks.h"

namespace {

int Usage()
{
    std::fputs(
        "usage: bench_catalogue_once make DIR BYTES | utf8 DIR OUTDIR | catalogue DIR | load FILE"
        " | floor FILE BYTES | plain FILE | fresh DIR "
        "[RUNS]\n",
        stderr);
    return 2;
}

// Resident bytes of the process.
size_t ResidentBytes()
{
    unsigned long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu %lu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t AllocatedBytes()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + platform::SlabBytes();
}

int Make(const char* dir, long bytes)
{
    for (const GeneratedKind& kind : kGeneratedKinds)
        if (WriteGenerated(kind, dir, bytes) < 0)
            return 1;
    return 0;
}

int LoadCatalogueOnce(const char* dir)
{
    if (chdir(dir) != 0)
        return 1;
    platform::ConsoleHost console;
    platform::UseHost(&console);
    int loaded = LoadCatalogue();
    ReleaseCatalogue();
    return loaded ? 0 : 1;
}

int LoadOnce(const GeneratedKind& kind)
{
    struct stat st;
    if (stat(kind.file, &st) != 0)
        return 1;
    size_t before = AllocatedBytes(), residentBefore = ResidentBytes();
    if (!kind.read())
        return 1;
    size_t stored = AllocatedBytes() - before, resident = ResidentBytes() - residentBefore;
    double size = st.st_size ? double(st.st_size) : 1.0;
    std::printf("%s: %lld bytes, %zu stored (%.2f times the file), resident %zu more (%.2f times)\n",
                kind.file, (long long)st.st_size, stored, double(stored) / size, resident,
                double(resident) / size);
    return 0;
}

int PlainOnce(const GeneratedKind& kind)
{
    char buffer[8005];
    OFSTRUCT of;
    HFILE file = OpenFile(kind.file, &of, OF_READ);
    if (file == HFILE_ERROR)
        return 1;
    long total = 0;
    for (;;) {
        std::memset(buffer, 0, kind.chunk + 5);
        int got = _lread(file, buffer, kind.chunk);
        if (got <= 0)
            break;
        total += got;
    }
    _lclose(file);
    std::printf("%s: %ld bytes\n", kind.file, total);
    return 0;
}

int FloorOnce(const char* name, size_t bytes)
{
    static char buffer[64 * 1024];
    OFSTRUCT of;
    HFILE file = OpenFile(name, &of, OF_READ);
    if (file == HFILE_ERROR)
        return 1;
    long total = 0;
    for (int got; (got = _lread(file, buffer, sizeof buffer)) > 0;)
        total += got;
    _lclose(file);
    // Pages the process never touched, as the store's growth meets them.
    char* fresh = static_cast<char*>(std::malloc(bytes ? bytes : 1));
    if (!fresh)
        return 1;
    std::memset(fresh, 1, bytes);
    std::printf("%s: %ld bytes read, %zu written (%d)\n", name, total, bytes, fresh[bytes / 2]);
    std::free(fresh);
    return 0;
}

int Utf8Copies(const char* dir, const char* out)
{
    for (const GeneratedKind& kind : kGeneratedKinds)
        if (!WriteUtf8Copy(std::string(dir) + "/" + kind.file, std::string(out) + "/" + kind.file))
            return 1;
    return 0;
}

// The most a load in a fresh process may take against the plain read, the
// floor, and a UTF-8 file's against its Windows-1252 copy.
const double kTargetFresh = 5.0;
const double kTargetFloor = 1.2;
const double kTargetUtf8 = 1.3;

// Seconds of one run of this program with `mode` and `file` (and `extra`)
// in `dir`, its output on /dev/null; a negative number when it failed.
double TimedRun(const char* self, const char* mode, const char* file, const char* dir,
                const char* extra = nullptr)
{
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0 || !std::freopen("/dev/null", "w", stdout))
            std::_Exit(127);
        execl(self, self, mode, file, extra, (char*)nullptr);
        std::_Exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The bytes the kind's reader stores loading its file of `dir`, loaded here
// once.
size_t StoredBytes(const GeneratedKind& kind, const char* dir)
{
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(dir) != 0)
        return 0;
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
    size_t before = AllocatedBytes();
    size_t stored = kind.read() ? AllocatedBytes() - before : 0;
    ReleaseCatalogue();
    return chdir(here) == 0 ? stored : 0;
}

bool SelfPath(char (&self)[4096])
{
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return false;
    self[n] = '\0';
    return true;
}

int Fresh(const char* dir, int runs)
{
    char self[4096];
    if (!SelfPath(self))
        return 1;
    std::printf(
        "fresh process, median of %d runs: load / plain (target at most %.0f), load / floor (target at "
        "most %.1f)\n",
        runs, kTargetFresh, kTargetFloor);
    for (const GeneratedKind& kind : kGeneratedKinds) {
        std::string stored = std::to_string(StoredBytes(kind, dir));
        std::vector<double> load, plain, floor;
        for (int i = 0; i < runs; i++) {
            plain.push_back(TimedRun(self, "plain", kind.file, dir));
            load.push_back(TimedRun(self, "load", kind.file, dir));
            floor.push_back(TimedRun(self, "floor", kind.file, dir, stored.c_str()));
            if (plain.back() < 0 || load.back() < 0 || floor.back() < 0) {
                std::fprintf(stderr, "bench_catalogue_once: a run on %s failed\n", kind.file);
                return 1;
            }
        }
        double l = Median(load), p = Median(plain), f = Median(floor);
        std::printf("  %-12s load %8.1f ms  plain %8.1f ms  ratio %5.2f  floor %8.1f ms  ratio %5.2f\n",
                    kind.file, l * 1000, p * 1000, l / p, f * 1000, l / f);
    }
    return 0;
}

int Forms(const char* dir, const char* utf8, int runs)
{
    char self[4096];
    if (!SelfPath(self))
        return 1;
    std::printf(
        "fresh process, median of %d runs: load of the UTF-8 LF file / load of the Windows-1252 CR LF "
        "file (target at most %.1f)\n",
        runs, kTargetUtf8);
    for (const GeneratedKind& kind : kGeneratedKinds) {
        std::vector<double> crlf, lf;
        for (int i = 0; i < runs; i++) {
            crlf.push_back(TimedRun(self, "load", kind.file, dir));
            lf.push_back(TimedRun(self, "load", kind.file, utf8));
            if (crlf.back() < 0 || lf.back() < 0) {
                std::fprintf(stderr, "bench_catalogue_once: a run on %s failed\n", kind.file);
                return 1;
            }
        }
        double c = Median(crlf), u = Median(lf);
        std::printf("  %-12s UTF-8 %8.1f ms  Windows-1252 %8.1f ms  ratio %5.2f\n", kind.file, u * 1000,
                    c * 1000, u / c);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2], std::atol(argv[3]));
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "fresh") == 0)
        return Fresh(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 5);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "forms") == 0)
        return Forms(argv[2], argv[3], argc == 5 ? std::max(1, std::atoi(argv[4])) : 5);
    if (argc == 4 && std::strcmp(argv[1], "utf8") == 0)
        return Utf8Copies(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "floor") == 0)
        return FloorOnce(argv[2], static_cast<size_t>(std::atoll(argv[3])));
    if (argc != 3)
        return Usage();
    if (std::strcmp(argv[1], "catalogue") == 0)
        return LoadCatalogueOnce(argv[2]);
    const GeneratedKind* kind = FindGeneratedKind(argv[2]);
    if (!kind)
        return Usage();
    if (std::strcmp(argv[1], "load") == 0)
        return LoadOnce(*kind);
    if (std::strcmp(argv[1], "plain") == 0)
        return PlainOnce(*kind);
    return Usage();
}
