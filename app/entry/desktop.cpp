// quilvar [FOLDER | FILE]: the program in a window of the desktop, on the
// catalogue of FOLDER or of the folder of FILE, one of its five files (see
// catalogue_folder.h for the folder taken without one).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/entry/catalogue_folder.h"
#include "app/entry/command_line.h"
#include "app/quilvar.h"
#include "platform/hosts/desktop_host.h"
#if !defined(_WIN32)
#include "platform/hosts/atk/desktop_accessibility.h"
#endif
#include "resources/quilvar_resources.h"

namespace {

const char kUsage[] =
    "usage: quilvar [--] [FOLDER | FILE]\n"
    "Shows the catalogue of FOLDER (serv.txt, ltbds.txt, lstbds.txt, Lig_Int.txt and\n"
    "Inicio.txt) in a window; FILE, one of those five, stands for its folder.\n"
    "Without either: the current folder if it holds serv.txt,\n"
    "else $XDG_DATA_HOME/quilvar (~/.local/share/quilvar) if that does, else the\n"
    "sample catalogue installed with the program.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version, the copyright and the licence, and exit\n"
    "  --         the next argument is FOLDER or FILE, even if it starts with -\n"
    "\n"
    "Exit status: 0 after the exit question is answered Yes, 1 when the catalogue\n"
    "cannot be read or no display can be opened, 2 for a wrong command line.\n";

// Returns the exit status, so that main can report the problem and end in one statement.
int UsageError(const char* problem, const char* what)
{
    std::fprintf(stderr, "quilvar: %s%s (see quilvar --help)\n", problem, PrintableName(what).c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Argument> arguments;
    if (!ReadArguments(argc, argv, "quilvar", kUsage, &arguments))
        return 0;
    // Points into a string of arguments, which must not change until CatalogueFolder has read it.
    const char* folder = nullptr;
    for (const Argument& arg : arguments) {
        // ReadArguments has already dealt with --help and --version, so an option that reaches
        // this loop is unknown. After "--" nothing is marked as one: "quilvar -- -x" takes -x as
        // the folder.
        if (arg.option)
            return UsageError("unknown option ", arg.text.c_str());
        if (folder != nullptr)
            return UsageError("one catalogue folder at most; also given ", arg.text.c_str());
        folder = arg.text.c_str();
    }

    std::string chosen = CatalogueFolder(folder);
    if (chdir(chosen.c_str()) != 0) {
        std::fprintf(stderr, "quilvar: cannot enter the catalogue folder %s: %s\n",
                     PrintableName(chosen).c_str(), std::strerror(errno));
        return 1;
    }

    // Declared before the accessibility object, which is built on it, so that it is destroyed
    // after that object.
    platform::DesktopHost host;
    if (!host.Ready()) {
        std::fprintf(stderr, "quilvar: no display to open a window on (%s)\n", host.Problem().c_str());
        return 1;
    }
#if !defined(_WIN32)
    // Screen readers, when an accessibility bus can be reached.
    platform::DesktopAccessibility accessibility(host);
#endif
    // The host and the resources are both set up before WINMAIN starts the program.
    InstallQuilvarResources();
    int code = WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
    // The working folder is still the one entered above, and the message names it from there. The
    // program's code is then returned unchanged as the exit status.
    if (code != 0)
        SayCatalogueUnread("quilvar");
    return code;
}
