// EndWhenCompositorGoes: a thread that waits on its own copy of the
// connection's socket for the hang-up, reading nothing from it.
#include "platform/hosts/sdl/compositor_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <thread>

#include "platform/hosts/sdl/lost_display.h"

namespace platform {
namespace {

void WaitForHangUp(int fd)
{
    pollfd watched{fd, 0, 0};
    while (poll(&watched, 1, -1) < 0 || (watched.revents & (POLLHUP | POLLERR)) == 0) {
    }
    EndForLostDisplay("the connection to the compositor ended");
}

}  // namespace

void EndWhenCompositorGoes(SDL_Window* window)
{
    static bool watching = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (watching || window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_WAYLAND)
        return;
    // A copy of its own, which SDL closing the connection does not close.
    int fd = dup(wl_display_get_fd(info.info.wl.display));
    if (fd < 0)
        return;
    watching = true;
    std::thread(WaitForHangUp, fd).detach();
}

}  // namespace platform
