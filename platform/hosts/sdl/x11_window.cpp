// X11 properties and error handling behind the SDL host.
#include "platform/hosts/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

bool reportedGoneWindow = false;

struct XWindow {
    Display* display = nullptr;
    Window window = 0;
};

XWindow Find(SDL_Window* window)
{
    SDL_SysWMinfo info;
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
    if (AboutGoneWindow(*e)) {
        if (!reportedGoneWindow) {
            std::fprintf(stderr,
                         "quilvar: ignored an X error about a window that is gone: %s (request %d, "
                         "resource 0x%lx); later ones are not told\n",
                         text, e->request_code, e->resourceid);
            reportedGoneWindow = true;
        }
        return 0;
    }
    std::fprintf(stderr, "quilvar: X error: %s (request %d.%d, resource 0x%lx); ending\n", text,
                 e->request_code, e->minor_code, e->resourceid);
    std::fflush(stderr);
    _exit(1);
}

int OnConnectionLost(Display*)
{
    std::fputs("quilvar: lost the connection to the display; ending\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void WatchXErrors()
{
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

bool WindowManagerRuns(SDL_Window* window)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return true;
    Display* display = x.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &after, &value) == Success) {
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
    XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dialog), 1);
    return true;
}

bool SetIconPictures(SDL_Window* window, const std::vector<IconPicture>& pictures)
{
    XWindow x = Find(window);
    if (x.display == nullptr)
        return false;
    // Format-32 properties travel as longs, whatever their width.
    std::vector<unsigned long> data;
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
    if (Xutf8TextListToTextProperty(x.display, list, 1, XStdICCTextStyle, &property) < Success)
        return false;
    XSetWMName(x.display, x.window, &property);
    XSetWMIconName(x.display, x.window, &property);
    XFree(property.value);
    Atom iconName = XInternAtom(x.display, "_NET_WM_ICON_NAME", False);
    Atom utf8String = XInternAtom(x.display, "UTF8_STRING", False);
    XChangeProperty(x.display, x.window, iconName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), static_cast<int>(std::strlen(utf8)));
    XFlush(x.display);
    return true;
}

}  // namespace platform
