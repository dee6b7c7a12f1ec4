// quilvar: the program in a window of the desktop, on the catalogue of the
// current directory.
#include <cstdio>

#include "app/quilvar.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "resources/quilvar_resources.h"

int main()
{
    platform::SdlHost host;
    if (!host.Ready()) {
        std::fprintf(stderr, "quilvar: no display to open a window on\n");
        return 1;
    }
    InstallQuilvarResources();
    return WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
}
