// wm_request ACTION WINDOW: asks the window manager, as a pager or a title
// bar button would, to maximize, restore (from maximized) or minimize a
// top-level window (id in decimal or 0x hex).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void SendState(Display* display, Window window, long action)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = action;  // 0 remove, 1 add
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: wm_request maximize|restore|minimize WINDOW\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    Window window = std::strtoul(argv[2], nullptr, 0);
    if (std::strcmp(argv[1], "maximize") == 0)
        SendState(display, window, 1);
    else if (std::strcmp(argv[1], "restore") == 0)
        SendState(display, window, 0);
    else if (std::strcmp(argv[1], "minimize") == 0)
        XIconifyWindow(display, window, DefaultScreen(display));
    else
        return 2;
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
