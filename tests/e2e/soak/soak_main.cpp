// quilvar-soak: the program in a real window, exactly as quilvar runs it on
// the catalogue of the current folder, that also writes a line to standard
// error each time it has settled on a new screen: the screen and how many
// memory blocks, drawing objects and windows it then holds. The soak test
// compares those counts between visits of the same screen.
#include <cstdio>

#include "app/quilvar.h"
#include "platform/gdi/gdi_hooks.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/kernel/memory_hooks.h"
#include "platform/user/window_hooks.h"
#include "resources/quilvar_resources.h"

namespace {

WORD reported;

// Runs when the program waits for input. A modal box or dialog holds windows
// of its own, so the counts are read only while the main window is active.
void Report(HWND, UINT, UINT, DWORD)
{
    HWND active = GetActiveWindow();
    if (Ecran == reported || !active || !GetDlgItem(active, ID_SAIR))
        return;
    reported = Ecran;
    std::fprintf(stderr, "soak: screen %u blocks %lu objects %lu windows %lu\n", unsigned(Ecran),
                 (unsigned long)platform::LiveBlockCount(), (unsigned long)platform::LiveObjectCount(),
                 (unsigned long)platform::LiveWindowCount());
    std::fflush(stderr);
}

}  // namespace

int main()
{
    platform::SdlHost host;
    if (!host.Ready()) {
        std::fprintf(stderr, "quilvar-soak: no display to open a window on\n");
        return 1;
    }
    InstallQuilvarResources();
    SetTimer(0, 0, 20, Report);
    return WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
}
