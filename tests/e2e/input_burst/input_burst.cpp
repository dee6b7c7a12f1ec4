// input_burst PID COUNT [SECONDS]: sends COUNT input events to the X display in
// one go through XTest (presses and releases of Shift between pointer
// moves over the program's main window), then a click on its exit button,
// and waits for the exit question. Prints "COUNT events: MS ms to answer
// (US us an event), resident memory BEFORE -> AFTER kB", AFTER read a second
// after the question came. Exits 1 when the main window is not found or the
// question does not come within SECONDS (300 by default).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

long ResidentKb(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// A viewable window below `from` whose WM_NAME is `name`, or 0.
Window Named(Display* display, Window from, const char* name)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, from, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        char* title = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XFetchName(display, children[i], &title) && std::strcmp(title, name) == 0)
            found = children[i];
        if (title != nullptr)
            XFree(title);
        if (found == 0)
            found = Named(display, children[i], name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: input_burst PID COUNT [SECONDS]\n");
        return 2;
    }
    const int pid = std::atoi(argv[1]);
    const long count = std::atol(argv[2]);
    const std::chrono::seconds limit(argc == 4 ? std::atol(argv[3]) : 300);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const Window root = DefaultRootWindow(display);
    const Window main = Named(display, root, "Direct\xF3rio QUILVAR");
    if (main == 0) {
        std::fprintf(stderr, "input_burst: the main window is not shown\n");
        return 1;
    }
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, main, root, 0, 0, &x, &y, &child);
    const int screen = DefaultScreen(display);
    const unsigned int shift = XKeysymToKeycode(display, XK_Shift_L);

    const long before = ResidentKb(pid);
    // Xlib sends its buffer whenever it fills: the burst starts with the
    // first event.
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        if (i % 2 == 0)
            XTestFakeMotionEvent(display, screen, x + 300 + static_cast<int>(i / 2 % 100), y + 300,
                                 CurrentTime);
        else
            XTestFakeKeyEvent(display, shift, i % 4 == 1, CurrentTime);
    }
    XTestFakeMotionEvent(display, screen, x + 595, y + 20, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    while (Named(display, root, "Quilvar") == 0) {
        if (std::chrono::steady_clock::now() - start > limit) {
            std::fprintf(stderr, "input_burst: no exit question within %lld s of %ld events\n",
                         static_cast<long long>(limit.count()), count);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("%ld events: %.0f ms to answer (%.2f us an event), resident memory %ld -> %ld kB\n", count,
                ms, ms * 1000 / static_cast<double>(count), before, ResidentKb(pid));
    XCloseDisplay(display);
    return 0;
}
