// EndForLostDisplay.
#include "platform/hosts/sdl/lost_display.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/kernel/program_name.h"

namespace platform {

// One atomic exchange picks the caller that reports and exits.
void EndForLostDisplay(const char* why)
{
    static std::atomic<bool> told{false};
    if (told.exchange(true)) {
        for (;;)
            pause();
    }
    std::fprintf(stderr, "%s: lost the display: %s\n", ProgramName(), why);
    std::fflush(stderr);
    // Skips atexit handlers and static destructors, since other threads may still be running.
    _exit(1);
}

}  // namespace platform
