// bench_first_frame REFERENCE.png PROGRAM [ARG...]: starts PROGRAM on the X
// display of $DISPLAY and returns as soon as the screen's top-left corner
// shows the reference picture pixel for pixel (the program's first complete
// frame), printing the time from exec to that moment; then ends the program.
// Meant to run under a whole-process timer, on a bare X server whose size is
// the picture's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

bool ReadReference(const char* path, png_image* image, std::vector<png_byte>* pixels)
{
    std::memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(image, path))
        return false;
    image->format = PNG_FORMAT_RGB;
    pixels->resize(PNG_IMAGE_SIZE(*image));
    return png_image_finish_read(image, nullptr, pixels->data(), 0, nullptr) != 0;
}

bool Matches(XImage* shot, const png_image& image, const std::vector<png_byte>& pixels)
{
    for (unsigned y = 0; y < image.height; ++y) {
        for (unsigned x = 0; x < image.width; ++x) {
            unsigned long p = XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
            const png_byte* want = &pixels[(y * image.width + x) * 3];
            if (((p >> 16) & 0xFF) != want[0] || ((p >> 8) & 0xFF) != want[1] || (p & 0xFF) != want[2])
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bench_first_frame REFERENCE.png PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    png_image image;
    std::vector<png_byte> pixels;
    if (!ReadReference(argv[1], &image, &pixels)) {
        std::fprintf(stderr, "bench_first_frame: cannot read %s\n", argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench_first_frame: no X display\n", stderr);
        return 2;
    }
    Window root = DefaultRootWindow(display);

    double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    bool seen = false;
    while (!seen && waitpid(child, &status, WNOHANG) == 0) {
        XImage* shot = XGetImage(display, root, 0, 0, image.width, image.height, AllPlanes, ZPixmap);
        if (shot != nullptr) {
            seen = Matches(shot, image, pixels);
            XDestroyImage(shot);
        }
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
