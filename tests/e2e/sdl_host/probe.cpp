// sdl_host_probe MODE: the sdl host in a real X server, from the inside.
//
//   no-gl        shows a painted window and fails when a graphics driver
//                library (OpenGL, EGL, Vulkan, DRI) is mapped into the process
//   gone-window  destroys a window on SDL's connection while a client
//                message travels to it on a second connection, as SDL's
//                wake-up event does: twice while the program runs, once more
//                when the error only arrives after SDL has shut down; the
//                program goes on and ends with 0
//   bad-request  makes a request that fails on its own account; the host ends
//                the program with 1
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/hosts/sdl/sdl_host.h"
#include "platform/win16.h"

namespace {

LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND ShowPaintedWindow()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = Procedure;
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "PROBE";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("PROBE", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, 0, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    return hwnd;
}

int NoGraphicsDriver()
{
    ShowPaintedWindow();
    std::ifstream maps("/proc/self/maps");
    std::string line;
    int found = 0;
    for (const char* name : {"libGL", "libEGL", "libOpenGL", "libvulkan", "_dri.so", "libgallium"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line)) {
            if (line.find(name) != std::string::npos) {
                std::printf("mapped: %s\n", line.c_str() + line.rfind(' ') + 1);
                ++found;
                break;
            }
        }
    }
    return found == 0 ? 0 : 1;
}

// The X connection and id of a window SDL made.
bool XWindowOf(SDL_Window* window, Display** display, Window* id)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *id = info.info.x11.window;
    return true;
}

// Sends a client message on `second` to a window SDL has just destroyed;
// the error comes back when `second` is next read.
bool WakeGoneWindow(Display* second)
{
    SDL_Window* window = SDL_CreateWindow("gone", 0, 0, 50, 50, 0);
    Display* display = nullptr;
    Window id = 0;
    if (!XWindowOf(window, &display, &id))
        return false;
    SDL_DestroyWindow(window);
    XSync(display, False);
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = id;
    wake.xclient.format = 32;
    wake.xclient.message_type = XInternAtom(second, "_SDL_WAKEUP", False);
    XSendEvent(second, id, False, NoEventMask, &wake);
    return true;
}

int GoneWindow(std::unique_ptr<platform::SdlHost>& host)
{
    Display* second = XOpenDisplay(nullptr);
    if (second == nullptr)
        return 2;
    for (int round = 0; round < 2; ++round) {
        if (!WakeGoneWindow(second))
            return 2;
        XSync(second, False);
    }
    // Still alive and still drawing.
    ShowPaintedWindow();
    if (!WakeGoneWindow(second))
        return 2;
    XFlush(second);
    host.reset();
    XCloseDisplay(second);
    std::puts("went on");
    return 0;
}

int FailingRequest()
{
    HWND hwnd = ShowPaintedWindow();
    (void)hwnd;
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (window == nullptr)
        window = SDL_GetWindowFromID(1);
    Display* display = nullptr;
    Window id = 0;
    if (!XWindowOf(window, &display, &id))
        return 2;
    // No server has a depth of 7: BadValue.
    XCreatePixmap(display, id, 4, 4, 7);
    XSync(display, False);
    std::puts("went on after a bad request");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    auto host = std::make_unique<platform::SdlHost>();
    if (!host->Ready())
        return 2;
    if (std::strcmp(argv[1], "no-gl") == 0)
        return NoGraphicsDriver();
    if (std::strcmp(argv[1], "gone-window") == 0)
        return GoneWindow(host);
    if (std::strcmp(argv[1], "bad-request") == 0)
        return FailingRequest();
    return 2;
}
