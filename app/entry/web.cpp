// The program on a web page: the browser host on the catalogue of the folder
// given (the sample built into the module when none is), in the module's own
// file system, where the page puts the files it is given; the page's address
// follows the place the program shows.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "app/quilvar.h"
#include "platform/hosts/web/web_host.h"
#include "resources/quilvar_resources.h"

namespace {

const char kSampleFolder[] = "/amostra";

}  // namespace

int main(int argc, char** argv)
{
    const char* folder = argc > 1 ? argv[1] : kSampleFolder;
    if (chdir(folder) != 0) {
        std::fprintf(stderr, "quilvar: no catalogue folder %s\n", folder);
        return 1;
    }
    int code;
    {
        platform::WebHost host;
        host.FollowPlaces({LugarActual, VaiParaLugar});
        InstallQuilvarResources();
        code = WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
    }
    // After the first wait main returns to nobody: the end is told to the
    // page through the runtime's exit.
    emscripten_force_exit(code);
    return code;
}
