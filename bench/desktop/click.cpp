// bench_click CLICKS FIRST.png X1 Y1 SECOND.png X2 Y2 PROGRAM [ARG...]:
// starts PROGRAM on the X display of $DISPLAY, waits for its first frame
// (the screen's top-left corner equal to FIRST.png), then clicks CLICKS
// times, in turn at (X1, Y1), which must bring SECOND.png, and at (X2, Y2),
// which must bring FIRST.png back. Prints the time of each click, from the
// release of the button (both programs act on it) to the new screen's
// pixels shown, in ms, one a line; then ends
// the program. Meant for a bare X server whose size is the pictures'.
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/desktop/screen_picture.h"

namespace {

const double kLongest = 10.0;  // seconds a frame may take to come

// Waits for the picture; false when it did not come or the program ended.
bool WaitFor(Display* display, const ScreenPicture& picture, pid_t child)
{
    int status;
    for (double start = Now(); Now() - start < kLongest;) {
        if (ScreenShows(display, picture))
            return true;
        if (waitpid(child, &status, WNOHANG) != 0)
            return false;
        usleep(200);
    }
    return false;
}

// Moves to the point and presses the button there, as a hand does, and
// returns once the press has reached the server; Release then lets go.
void Press(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    usleep(20000);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    usleep(20000);
}

void Release(Display* display)
{
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 9) {
        std::fputs("usage: bench_click CLICKS FIRST.png X1 Y1 SECOND.png X2 Y2 PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    int clicks = std::atoi(argv[1]);
    ScreenPicture pictures[2];
    int x[2] = {std::atoi(argv[3]), std::atoi(argv[6])}, y[2] = {std::atoi(argv[4]), std::atoi(argv[7])};
    for (int i = 0; i < 2; i++)
        if (!ReadScreenPicture(argv[2 + 3 * i], &pictures[i])) {
            std::fprintf(stderr, "bench_click: cannot read %s\n", argv[2 + 3 * i]);
            return 2;
        }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench_click: no X display\n", stderr);
        return 2;
    }
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[8], argv + 8);
        _exit(127);
    }
    int status = 0, result = 0;
    if (!WaitFor(display, pictures[0], child)) {
        std::fputs("bench_click: no first frame\n", stderr);
        result = 1;
    }
    for (int i = 0; result == 0 && i < clicks; i++) {
        int to = 1 - i % 2;
        Press(display, x[i % 2], y[i % 2]);
        double start = Now();
        Release(display);
        if (!WaitFor(display, pictures[to], child)) {
            std::fprintf(stderr, "bench_click: click %d did not bring its screen\n", i + 1);
            result = 1;
            break;
        }
        std::printf("%.2f\n", (Now() - start) * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return result;
}
