// quilvar-check --dump [DIR]: loads the catalogue of DIR (the current
// directory by default) exactly as the program does, prints it as JSON and
// releases it. A failed load shows the failing file's message box on
// standard error and exits with 1.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "platform/hosts/console/console_host.h"
#include "tools/check/catalogue_json.h"

namespace {

int Usage()
{
    std::fputs("usage: quilvar-check --dump [DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || std::strcmp(argv[1], "--dump") != 0)
        return Usage();
    if (argc == 3 && chdir(argv[2]) != 0) {
        std::fprintf(stderr, "quilvar-check: cannot enter %s: %s\n", argv[2], std::strerror(errno));
        return 2;
    }

    platform::ConsoleHost console;
    platform::UseHost(&console);
    int loaded = LoadCatalogue();
    bool written = loaded && WriteCatalogueJson(stdout);
    ReleaseCatalogue();
    return written ? 0 : 1;
}
