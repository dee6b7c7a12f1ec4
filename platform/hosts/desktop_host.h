// The host of the desktop program on the system it is built for: SDL on
// Linux, Win32 on Windows. Both open a display, say why they could not
// (Ready, Problem) and install themselves as the current host.
#pragma once

#if defined(_WIN32)
#include "platform/hosts/win32/win32_host.h"
#else
#include "platform/hosts/sdl/sdl_host.h"
#endif

namespace platform {

#if defined(_WIN32)
using DesktopHost = Win32Host;
#else
using DesktopHost = SdlHost;
#endif

}  // namespace platform
