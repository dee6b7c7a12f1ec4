// Input that a burst brings faster than the program takes it, held back
// from Xlib's event queue on X11. SDL's X11 video checks each key release
// for an automatic repeat by reading all that the server has sent and
// searching the whole queue for a press of the same key; under a burst the
// queue holds the burst, and each event costs as much as the queue is long.
// The queue is kept to a few events: an input event read while it is full,
// or while older input is held, is held here instead, and handed back once
// SDL has emptied the queue.
#pragma once

struct SDL_Window;

namespace platform {

// Holds back the input of the window's display from now on, once for the
// program; does nothing when the window is not on X11.
void HoldBackBurstInput(SDL_Window* window);

// Hands held input back to Xlib's queue when that queue is empty. True
// while input is held, for the caller to take it from SDL without waiting.
bool HandBackHeldInput();

}  // namespace platform
