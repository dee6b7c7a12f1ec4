// The X screen compared with a PNG picture, for the desktop benchmarks that
// wait for a frame from outside the program.
#pragma once

#include <X11/Xlib.h>
#include <png.h>

#include <vector>

struct ScreenPicture {
    png_image image;
    std::vector<png_byte> pixels;  // RGB, row by row
};

// Reads the PNG file; false when it cannot.
bool ReadScreenPicture(const char* path, ScreenPicture* picture);

// Whether the top-left corner of the root window shows the picture pixel for
// pixel. The screen is read through shared memory where the server offers
// it, so that looking takes the server as little time as it can.
bool ScreenShows(Display* display, const ScreenPicture& picture);

// Seconds on the monotonic clock.
double Now();
