// The end of the connection to a Wayland compositor. SDL tells of it by its
// quit event, but with libdecor's frame plugin the wait for events can
// instead spin for ever on the dead connection; a watch of the connection's
// own ends the program in either case.
#pragma once

struct SDL_Window;

namespace platform {

// Once for the program, with any window on Wayland (nothing elsewhere):
// when the compositor closes the connection, one line on standard error and
// exit code 1, as for a lost X display.
void EndWhenCompositorGoes(SDL_Window* window);

}  // namespace platform
