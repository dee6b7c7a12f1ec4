// quilvar-check: the catalogue files checked as the program reads them.
//
//   quilvar-check [--verbose] [DIR]                 diagnostics, line by line
//   quilvar-check --dump [DIR]                      the loaded catalogue as JSON
//   quilvar-check [--verbose] --convert DIR OUTDIR  Windows-1252, CR LF copies
//
// Without DIR the catalogue is found as quilvar finds it. A wrong command
// line exits with 3 in every form; a catalogue that cannot be read is 2
// when checking (an error) and 1 for the dump.

#include <unistd.h>
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/entry/catalogue_folder.h"
#include "app/entry/command_line.h"
#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"
#include "tools/check/catalogue_json.h"
#include "tools/check/check.h"
#include "tools/check/convert.h"

namespace {

const char kUsage[] =
    "usage: quilvar-check [--verbose] [--] [DIR]\n"
    "       quilvar-check --dump [--] [DIR]\n"
    "       quilvar-check [--verbose] --convert [--] DIR OUTDIR\n"
    "       quilvar-check --help | --version\n"
    "\n"
    "Loads the catalogue of DIR with the program's own readers and prints each\n"
    "problem as FILE:LINE: error, warning or note, then a summary; a clean\n"
    "catalogue prints nothing. Without DIR the catalogue is found as quilvar\n"
    "finds it: the current folder if it holds serv.txt, else\n"
    "$XDG_DATA_HOME/quilvar (~/.local/share/quilvar) if that does, else the\n"
    "sample installed with it.\n"
    "\n"
    "  --verbose  also print what each file gave, and the summary always\n"
    "  --dump     print the loaded catalogue as JSON\n"
    "  --convert  write the five files of DIR into OUTDIR in Windows-1252 with\n"
    "             CR LF line ends, as the program reads them; nothing is\n"
    "             written if the program refuses a file, a character has no\n"
    "             Windows-1252 form or a file is UTF-8 but for a few bytes\n"
    "  --         the arguments after it are folders, even if they start with -\n"
    "\n"
    "Exit status: 0 clean, 1 warnings only, 2 errors (a folder that cannot be\n"
    "entered is one; --convert then writes nothing); with --dump 0 when it is\n"
    "printed and 1 when the catalogue cannot be read; 3 for a wrong command line.\n";

// Kept apart from the 0, 1 and 2 that a check returns, so that a script can tell a mistyped
// command from a catalogue with errors.
const int kUsageErrorCode = 3;

// Writes to stderr, so that stdout carries diagnostics or JSON alone, and hands back the code for
// main to return at once.
int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "quilvar-check: %s (see quilvar-check --help)\n", problem.c_str());
    return kUsageErrorCode;
}

// Enters the folder given or found, and says which it reads.
bool Enter(const char* given, std::string* folder)
{
    *folder = CatalogueFolder(given);
    if (chdir(folder->c_str()) != 0) {
        std::fprintf(stderr, "quilvar-check: cannot enter the catalogue folder %s: %s\n",
                     PrintableName(*folder).c_str(), std::strerror(errno));
        return false;
    }
    SayCatalogueFolder("quilvar-check");
    return true;
}

int Dump(const char* given)
{
    std::string folder;
    if (!Enter(given, &folder))
        return 1;
    platform::ConsoleHost console;
    platform::UseHost(&console);
#if defined(_WIN32)
    // The same bytes as on Linux: the line ends are not made CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    int loaded = LoadCatalogue();
    if (!loaded)
        SayCatalogueUnread("quilvar-check");
    bool written = loaded && WriteCatalogueJson(stdout);
    ReleaseCatalogue();
    return written ? 0 : 1;
}

int Check(const char* given, bool verbose)
{
    std::string folder;
    if (!Enter(given, &folder))
        return 2;
    // The diagnostics name the files as the command line reaches them.
    std::string prefix;
    // With folder "data" a diagnostic starts "data/serv.txt:3:", with "data/" it is the same, and
    // with "." it is plain "serv.txt:3:".
    if (folder != ".") {
        prefix = folder;
        // back() needs a non-empty string; chdir refuses an empty path, so `folder` has at least
        // one character here.
        if (prefix.back() != '/')
            prefix += '/';
    }
    return CheckCatalogue(prefix, stdout, verbose);
}

}  // namespace

int main(int argc, char** argv)
{
    enum class Mode { kCheck, kDump, kConvert } mode = Mode::kCheck;
    std::vector<const char*> folders;
    std::vector<Argument> arguments;
    if (!ReadArguments(argc, argv, "quilvar-check", kUsage, &arguments))
        return 0;
    bool verbose = false;
    for (const Argument& argument : arguments) {
        const std::string& arg = argument.text;
        if (argument.option && (arg == "--dump" || arg == "--convert")) {
            if (mode != Mode::kCheck)
                return UsageError("one of --dump and --convert at most");
            mode = arg == "--dump" ? Mode::kDump : Mode::kConvert;
        } else if (argument.option && arg == "--verbose") {
            verbose = true;
        } else if (argument.option) {
            return UsageError("unknown option " + PrintableName(arg));
        } else {
            folders.push_back(arg.c_str());
        }
    }

    if (mode == Mode::kConvert && folders.size() != 2)
        return UsageError("--convert takes DIR and OUTDIR");
    if (mode == Mode::kDump && folders.size() > 1)
        return UsageError("--dump takes one folder at most");
    if (mode == Mode::kCheck && folders.size() > 1)
        return UsageError("one folder at most");
    const char* folder = folders.empty() ? nullptr : folders[0];
    // Memory the checks' own containers cannot have ends the run as a
    // catalogue that cannot be read; --convert has then replaced nothing.
    try {
        switch (mode) {
        case Mode::kConvert:
#if defined(_WIN32)
            // Its care for what OUTDIR holds (links, the same file under two
            // names) is written for POSIX systems alone.
            return UsageError("--convert is not part of the Windows build");
#else
            return ConvertCatalogue(folders[0], folders[1], stdout, verbose);
#endif
        case Mode::kDump:
            return Dump(folder);
        case Mode::kCheck:
            break;
        }
        return Check(folder, verbose);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr, "quilvar-check: not enough memory for the catalogue in %s\n",
                     PrintableName(CurrentFolder()).c_str());
        return mode == Mode::kDump ? 1 : 2;
    }
}
