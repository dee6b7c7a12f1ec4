// X11 properties and error handling behind the SDL host.
#include "platform/hosts/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kernel/program_name.h"

namespace platform {
namespace {

// Set on the first ignored error and not reset afterwards, so a stream of such errors yields one
// line on standard error.
bool reportedGoneWindow = false;

// The X windows of ours that only another client can destroy.
std::vector<Window>& Watched()
{
    static std::vector<Window> windows;
    return windows;
}

bool IsWatched(XID id)
{
    const std::vector<Window>& watched = Watched();
    return std::find(watched.begin(), watched.end(), id) != watched.end();
}

// Reached both from the X error handler and from the event check, whichever learns of the loss
// first. _exit skips exit handlers and static destructors, which could otherwise use the
// connection again from inside an Xlib callback. It does not flush stdio either, hence the fflush.
[[noreturn]] void EndForDestroyedWindow(XID id)
{
    std::fprintf(stderr, "%s: another program destroyed the window 0x%lx; ending\n", ProgramName(), id);
    std::fflush(stderr);
    _exit(1);
}

// A null display means "not an X11 window", and callers test for that before any Xlib call. The
// connection belongs to SDL and is only borrowed here.
struct XWindow {
    Display* display = nullptr;
    Window window = 0;
};

XWindow Find(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller was built with, so
    // it must be filled in before the query. The subsystem is checked before info.x11 is read,
    // because that is one member of a union.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return XWindow{};
    return XWindow{info.info.x11.display, info.info.x11.window};
}

// A window destroyed on one connection can still be the target of a
// request sent on another (SDL wakes its event wait that way), and focus
// cannot go to a window that is minimised: neither is the program's fault.
bool AboutGoneWindow(const XErrorEvent& e)
{
    return e.error_code == BadWindow || e.error_code == BadDrawable ||
           (e.error_code == BadMatch && e.request_code == X_SetInputFocus);
}

int OnError(Display* display, XErrorEvent* e)
{
    char text[160];
    XGetErrorText(display, e->error_code, text, sizeof text);
    // This test must come before AboutGoneWindow, which accepts the same two codes and would let
    // the loss of a watched window pass as harmless. For these codes resourceid holds the
    // offending window or drawable.
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && IsWatched(e->resourceid))
        EndForDestroyedWindow(e->resourceid);
    if (AboutGoneWindow(*e)) {
        if (!reportedGoneWindow) {
            std::fprintf(stderr,
                         "%s: ignored an X error about a window that is gone: %s (request %d, "
                         "resource 0x%lx); later ones are not told\n",
                         ProgramName(), text, e->request_code, e->resourceid);
            reportedGoneWindow = true;
        }
        // Returning lets the program go on; Xlib ignores the value.
        return 0;
    }
    std::fprintf(stderr, "%s: X error: %s (request %d.%d, resource 0x%lx); ending\n", ProgramName(), text,
                 e->request_code, e->minor_code, e->resourceid);
    std::fflush(stderr);
    _exit(1);
}

int OnConnectionLost(Display*)
{
    std::fprintf(stderr, "%s: lost the connection to the display; ending\n", ProgramName());
    std::fflush(stderr);
    // Xlib ends the process itself if this handler returns, so the message has to be written
    // before that.
    _exit(1);
}

}  // namespace

void WatchXErrors()
{
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

void WatchWindow(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display != nullptr)
        Watched().push_back(x.window);
}

// Call it while the SDL window still exists, since the X id is looked up through it, and before
// destroying the window, or its own DestroyNotify would end the program. If the lookup fails the
// id is 0, which WatchWindow does not store, so nothing is removed.
void ForgetWindow(SDL_Window* window)
{
    XWindow x = Find(window);
    std::vector<Window>& watched = Watched();
    watched.erase(std::remove(watched.begin(), watched.end(), x.window), watched.end());
}

void EndIfWatchedWindowDestroyed(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && IsWatched(event.xdestroywindow.window))
        EndForDestroyedWindow(event.xdestroywindow.window);
}

bool WindowManagerRuns(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return true;
    Display* display = x.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    // With only-if-exists True, None means that no client has ever named this atom on the server,
    // so the property cannot be there.
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &after, &value) == Success) {
            // A missing property still returns Success, but with type None and count 0, so the
            // type and the count decide.
            found = type == XA_WINDOW && count == 1;
            XFree(value);
        }
    }
    return found;
}

bool MarkAsDialog(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    Atom type = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Format 32 data is passed as an array of longs, and Atom is an unsigned long, so the
    // variable's address serves as a one-element array.
    XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dialog), 1);
    // Read by the window manager when the window is mapped.
    Atom state = XInternAtom(x.display, "_NET_WM_STATE", False);
    Atom modal = XInternAtom(x.display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(x.display, x.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&modal), 1);
    // The Motif hints, which window managers read for the functions and
    // buttons they offer: flags, functions, decorations, input mode, status.
    const unsigned long kFunctions = 1, kDecorations = 2;
    const unsigned long kMove = 4, kClose = 32;
    const unsigned long kBorder = 2, kTitle = 8, kMenu = 16;
    // The first field says which of the others count: 1 | 2 = 3 makes functions and decorations
    // valid. Functions are 4 | 32 = 36 and decorations 2 | 8 | 16 = 26.
    unsigned long hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0, 0};
    Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    return true;
}

bool LeavePlacementToWindowManager(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    XSizeHints* hints = XAllocSizeHints();
    long supplied = 0;
    if (hints == nullptr)
        return false;
    // The hints are read, changed and written back whole, so size limits and other flags stay as
    // they were. With no hints or no USPosition there is nothing to clear, and the result is still
    // true.
    if (XGetWMNormalHints(x.display, x.window, hints, &supplied) && (hints->flags & USPosition)) {
        hints->flags &= ~USPosition;
        XSetWMNormalHints(x.display, x.window, hints);
    }
    XFree(hints);
    return true;
}

bool GiveKeyboard(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    if (WindowManagerRuns(window))
        return true;
    // Should the window go, the keyboard follows the pointer again.
    XSetInputFocus(x.display, x.window, RevertToPointerRoot, CurrentTime);
    // Xlib buffers requests; without the flush the focus change could wait until something else
    // sends the buffer.
    XFlush(x.display);
    return true;
}

bool SetIconPictures(SDL_Window* window, const std::vector<IconPicture>& pictures)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    // Format-32 properties travel as longs, whatever their width.
    std::vector<unsigned long> data;
    // Each picture is width, height, then its pixels, one after another: sizes 16 and 32 give 2 +
    // 256 + 2 + 1024 = 1284 entries. Readers find the next picture by these sizes, so argb must
    // hold exactly size * size values.
    for (const IconPicture& p : pictures) {
        data.push_back(static_cast<unsigned long>(p.size));
        data.push_back(static_cast<unsigned long>(p.size));
        data.insert(data.end(), p.argb.begin(), p.argb.end());
    }
    Atom icon = XInternAtom(x.display, "_NET_WM_ICON", False);
    XChangeProperty(x.display, x.window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(x.display);
    return true;
}

bool SetLegacyTitle(SDL_Window* window, const char* utf8)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    XTextProperty property;
    char* list[] = {const_cast<char*>(utf8)};
    // Errors are negative. A positive result counts characters that could not be converted, and
    // the title is still used then. On an error no property is written.
    if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &property) < Success)
        return false;
    XSetWMName(x.display, x.window, &property);
    XSetWMIconName(x.display, x.window, &property);
    // Xlib allocated the converted text, and it is ours to free once both properties are set.
    XFree(property.value);
    Atom iconName = XInternAtom(x.display, "_NET_WM_ICON_NAME", False);
    Atom utf8String = XInternAtom(x.display, "UTF8_STRING", False);
    XChangeProperty(x.display, x.window, iconName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), static_cast<int>(std::strlen(utf8)));
    XFlush(x.display);
    return true;
}

}  // namespace platform
