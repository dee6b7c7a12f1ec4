// CompositorHasSeat, on a connection of its own that is closed again before
// SDL opens its own.
#include "platform/hosts/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstring>

namespace platform {
namespace {

void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {Global, GlobalRemoved};

}  // namespace

bool CompositorHasSeat()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return true;
    bool found = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &found);
    bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found || !answered;
}

}  // namespace platform
