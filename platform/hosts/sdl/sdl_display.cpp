// StartVideoOnDisplay: SDL's own choice would fall back to its offscreen
// driver when no display answers, and a program waiting for input there
// waits for ever.
#include "platform/hosts/sdl/sdl_display.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/hosts/sdl/wayland_seat.h"

namespace platform {
namespace {

struct Desktop {
    const char* driver;
    const char* variable;  // set when a server of that kind runs
};

const Desktop kDesktops[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool Compiled(const char* driver)
{
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        if (SDL_strcmp(SDL_GetVideoDriver(i), driver) == 0)
            return true;
    }
    return false;
}

// A driver that would start on a display it cannot serve, and why.
bool Refused(const char* driver, std::string* why)
{
    if (SDL_strcmp(driver, "wayland") == 0 && !CompositorHasSeat()) {
        *why = "the compositor offers no seat (no keyboard, no mouse)";
        return true;
    }
    return false;
}

}  // namespace

bool StartVideoOnDisplay(std::string* problem)
{
    if (const char* forced = Variable("SDL_VIDEODRIVER")) {
        if (Refused(forced, problem))
            return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        *problem = SDL_GetError();
        return false;
    }
    *problem = "DISPLAY is not set";
    bool first = true;
    for (const Desktop& desktop : kDesktops) {
        const char* server = Variable(desktop.variable);
        if (server == nullptr || !Compiled(desktop.driver))
            continue;
        std::string why;
        if (!Refused(desktop.driver, &why)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.driver);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                return true;
            why = SDL_GetError();
        }
        // The first desktop tried is the one the user most likely meant.
        if (first)
            *problem = std::string("cannot connect to ") + desktop.variable + "=" + server + ": " + why;
        first = false;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return false;
}

}  // namespace platform
