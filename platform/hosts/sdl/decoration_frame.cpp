// ReleaseLeftDecorationFrame: the frame is reached through the toplevel's
// xdg_surface, whose listener data it is, and released through the decoration
// library that SDL loaded (SDL loads it at run time, so it is not linked here).
#include "platform/hosts/sdl/decoration_frame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <wayland-client.h>

namespace platform {
namespace {

struct Decoration {
    void (*unref)(void* frame) = nullptr;
    void* (*xdgSurfaceOf)(void* frame) = nullptr;
};

// The library's functions, once SDL has loaded it; null where it has not.
const Decoration& LoadedDecoration()
{
    static Decoration decoration;
    static bool looked = false;
    if (!looked) {
        looked = true;
        if (void* library = dlopen("libdecor-0.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
            decoration.unref = reinterpret_cast<void (*)(void*)>(dlsym(library, "libdecor_frame_unref"));
            decoration.xdgSurfaceOf =
                reinterpret_cast<void* (*)(void*)>(dlsym(library, "libdecor_frame_get_xdg_surface"));
        }
    }
    return decoration;
}

// SDL releases the frame of a hidden window itself from 2.28 on.
bool SdlLeavesFrames()
{
    SDL_version linked;
    SDL_GetVersion(&linked);
    return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) < SDL_VERSIONNUM(2, 28, 0);
}

}  // namespace

void ReleaseLeftDecorationFrame(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SdlLeavesFrames() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND ||
        info.info.wl.xdg_surface == nullptr)
        return;
    const Decoration& decoration = LoadedDecoration();
    if (decoration.unref == nullptr || decoration.xdgSurfaceOf == nullptr)
        return;
    void* frame = wl_proxy_get_user_data(reinterpret_cast<wl_proxy*>(info.info.wl.xdg_surface));
    // Only a frame that the library itself knows by that surface.
    if (frame == nullptr || decoration.xdgSurfaceOf(frame) != info.info.wl.xdg_surface)
        return;
    decoration.unref(frame);
}

}  // namespace platform
