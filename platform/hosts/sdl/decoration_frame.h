// The decoration frame (libdecor) that SDL's Wayland video draws around a
// window. SDL 2.26 never releases it: the frame of a window that is hidden
// and destroyed keeps its toplevel on the compositor and goes on answering
// the compositor with the window's freed data, so that the next word about
// that toplevel (the activation moving to the next dialog) ends the program
// with a segmentation fault, and the window that owned it never gets the
// keyboard back.
#pragma once

struct SDL_Window;

namespace platform {

// Releases the frame that SDL left on a window it has hidden, which must be
// destroyed next and shown no more. Does nothing on another display, on a
// window without such a frame, or where SDL released it itself.
void ReleaseLeftDecorationFrame(SDL_Window* window);

}  // namespace platform
