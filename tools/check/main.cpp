// quilvar-check: the catalogue files checked as the program reads them.
//
//   quilvar-check [--verbose] [DIR]                 diagnostics, line by line
//   quilvar-check --dump [DIR]                      the loaded catalogue as JSON
//   quilvar-check [--verbose] --convert DIR OUTDIR  Windows-1252, CR LF copies
//
// The dump shows a failed load's message box on standard error and exits
// with 1; its usage errors exit with 2, as they always have.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"
#include "tools/check/catalogue_json.h"
#include "tools/check/check.h"
#include "tools/check/convert.h"

namespace {

const char kUsage[] =
    "usage: quilvar-check [--verbose] [DIR]\n"
    "       quilvar-check --dump [DIR]\n"
    "       quilvar-check [--verbose] --convert DIR OUTDIR\n"
    "       quilvar-check --help | --version\n"
    "\n"
    "Loads the catalogue of DIR (the current folder by default) with the\n"
    "program's own readers and prints each problem as FILE:LINE: error,\n"
    "warning or note, then a summary; a clean catalogue prints nothing.\n"
    "Exit status: 0 clean, 1 warnings only, 2 errors, 3 usage errors.\n"
    "\n"
    "  --verbose  also print what each file gave, and the summary always\n"
    "  --dump     print the loaded catalogue as JSON (1 when it cannot be loaded)\n"
    "  --convert  write the five files of DIR into OUTDIR in Windows-1252 with\n"
    "             CR LF line ends, as the program reads them; nothing is\n"
    "             written if the program refuses a file or a character has no\n"
    "             Windows-1252 form\n";

int UsageError(const char* problem, int code)
{
    std::fprintf(stderr, "quilvar-check: %s (see quilvar-check --help)\n", problem);
    return code;
}

bool Enter(const char* dir)
{
    if (chdir(dir) == 0)
        return true;
    std::fprintf(stderr, "quilvar-check: cannot enter %s: %s\n", dir, std::strerror(errno));
    return false;
}

int Dump(int argc, char** argv)
{
    if (argc > 3)
        return UsageError("--dump takes one folder at most", 2);
    if (argc == 3 && !Enter(argv[2]))
        return 2;
    platform::ConsoleHost console;
    platform::UseHost(&console);
    int loaded = LoadCatalogue();
    bool written = loaded && WriteCatalogueJson(stdout);
    ReleaseCatalogue();
    return written ? 0 : 1;
}

int Check(int argc, char** argv, bool verbose)
{
    if (argc > 2)
        return UsageError("one folder at most", 3);
    std::string prefix;
    if (argc == 2) {
        if (!Enter(argv[1]))
            return 3;
        prefix = argv[1];
        if (prefix.back() != '/')
            prefix += '/';
    }
    return CheckCatalogue(prefix, stdout, verbose);
}

}  // namespace

int main(int argc, char** argv)
{
    bool verbose = argc > 1 && std::string(argv[1]) == "--verbose";
    if (verbose) {
        argv[1] = argv[0];
        argv++;
        argc--;
    }
    std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (first == "--version") {
        std::puts("quilvar-check " QUILVAR_VERSION);
        return 0;
    }
    if (first == "--dump")
        return Dump(argc, argv);
    if (first == "--convert") {
        if (argc != 4)
            return UsageError("--convert takes DIR and OUTDIR", 3);
        return ConvertCatalogue(argv[2], argv[3], stdout, verbose);
    }
    if (!first.empty() && first[0] == '-')
        return UsageError(("unknown option " + first).c_str(), 3);
    return Check(argc, argv, verbose);
}
