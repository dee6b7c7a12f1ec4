// SDL key codes as the platform's virtual keys.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform {

// The virtual key of an SDL key, or 0 for a key the platform does not know.
WORD VirtualKeyFor(SDL_Keycode key);

}  // namespace platform
