// What tests see of the windows: how many exist.
#pragma once

#include "platform/types.h"

namespace platform {

// Windows created and not yet destroyed, top-level and child alike.
DWORD LiveWindowCount();

}  // namespace platform
