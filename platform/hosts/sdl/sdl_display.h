// Starting SDL's video on a display a user can see.
#pragma once

#include <string>

namespace platform {

// Starts SDL's video. Unless SDL_VIDEODRIVER names a driver, only the
// drivers of a real desktop are tried (X11 when DISPLAY is set, Wayland when
// WAYLAND_DISPLAY is), never one that draws offscreen; false with the reason
// in `problem` when none starts.
bool StartVideoOnDisplay(std::string* problem);

}  // namespace platform
