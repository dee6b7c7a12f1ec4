// What SDL does not say to an X window manager, said through Xlib on SDL's
// own connection. Each call does nothing and returns false when the window
// is not on X11. On Wayland none of it is needed: the window's icon comes
// from the desktop entry that its application id names (SDL takes it from
// the program's file name); the title is UTF-8 only; a dialog is a child of its owner's
// window (SDL_SetWindowModalFor) of fixed size, and the compositor alone
// places windows, gives the keyboard and decides what may be minimised; no
// client can destroy another's window; a lost connection reaches the host
// as SDL's quit event.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform {

// Replaces Xlib's default error handlers, which end the process on any
// error. An error about a window that is already gone (a request that was
// on its way to it when it was destroyed or unmapped) is told once on
// standard error and ignored; any other error, and a lost connection, is
// told in one line and ends the program with exit code 1. Called before
// SDL opens its connections, so that SDL keeps these handlers behind its own
// and puts them back when it shuts down.
void WatchXErrors();

// The windows of ours whose destruction by another client ends the
// program: a window is watched from its creation until the host destroys it
// itself. An X error about a watched window, or the news that it was
// destroyed (SDL's window-manager event), is told in one line and ends the
// program with exit code 1, as a lost display does.
void WatchWindow(SDL_Window* window);
void ForgetWindow(SDL_Window* window);
void EndIfWatchedWindowDestroyed(const SDL_SysWMmsg& message);

// Whether a window manager will maximise a window that asks for it: on X11
// only when one runs (it announces itself on the root window); any other
// display always has one.
bool WindowManagerRuns(SDL_Window* window);

// Makes a window that is not yet shown a modal dialog of its owner for the
// window manager (_NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_STATE_MODAL) that can
// be moved and closed but neither minimised nor maximised.
bool MarkAsDialog(SDL_Window* window);

// The window manager places the window: its size hints claim no position
// of the user's (USPosition), which SDL sets whenever it moves a window.
bool LeavePlacementToWindowManager(SDL_Window* window);

// Gives the window the keyboard when no window manager runs, for a window
// manager would give it on its own: SDL puts the X input focus on a window
// it raises with nothing to fall back on, so that when that window goes the
// keyboard goes nowhere.
bool GiveKeyboard(SDL_Window* window);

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
