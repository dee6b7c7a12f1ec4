// What SDL does not say to an X window manager, said through Xlib on SDL's
// own connection. Each call does nothing and returns false when the window
// is not on X11.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace platform {

// Replaces Xlib's default error handlers, which end the process on any
// error. An error about a window that is already gone (a request that was
// on its way to it when it was destroyed or unmapped) is told once on
// standard error and ignored; any other error, and a lost connection, is
// told in one line and ends the program with exit code 1. Called before
// SDL opens its connections, so that SDL keeps these handlers behind its own
// and puts them back when it shuts down.
void WatchXErrors();

// Whether a window manager will maximise a window that asks for it: on X11
// only when one runs (it announces itself on the root window); any other
// display always has one.
bool WindowManagerRuns(SDL_Window* window);

// Makes a window that is not yet shown a dialog of its owner for the window
// manager (_NET_WM_WINDOW_TYPE_DIALOG).
bool MarkAsDialog(SDL_Window* window);

// One square ARGB picture of the window's icon.
struct IconPicture {
    int size = 0;
    std::vector<uint32_t> argb;  // size * size, row by row
};
// Offers every picture to the window manager (_NET_WM_ICON).
bool SetIconPictures(SDL_Window* window, const std::vector<IconPicture>& pictures);

// Writes the caption into WM_NAME and WM_ICON_NAME in the encoding those
// properties declare (Latin-1 STRING where it fits) and into
// _NET_WM_ICON_NAME, beside the UTF-8 _NET_WM_NAME that SDL writes.
bool SetLegacyTitle(SDL_Window* window, const char* utf8);

}  // namespace platform
