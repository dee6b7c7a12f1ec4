// bench_first_frame REFERENCE.png PROGRAM [ARG...]: starts PROGRAM on the X
// display of $DISPLAY and returns as soon as the screen's top-left corner
// shows the reference picture pixel for pixel (the program's first complete
// frame), printing the time from exec to that moment; then ends the program.
// Meant to run under a whole-process timer, on a bare X server whose size is
// the picture's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "bench/desktop/screen_picture.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bench_first_frame REFERENCE.png PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    ScreenPicture reference;
    if (!ReadScreenPicture(argv[1], &reference)) {
        std::fprintf(stderr, "bench_first_frame: cannot read %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench_first_frame: no X display\n", stderr);
        return 2;
    }
    double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    bool seen = false;
    while (!seen && waitpid(child, &status, WNOHANG) == 0) {
        seen = ScreenShows(display, reference);
        if (!seen)
            usleep(500);
    }
    double elapsed = Now() - start;
    if (!seen) {
        std::fputs("bench_first_frame: the program ended before its first frame\n", stderr);
        return 1;
    }
    std::printf("first complete frame after %.1f ms\n", elapsed * 1000);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
