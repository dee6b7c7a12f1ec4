/*
 * Draws into one array of palette indices, a byte per pixel, row after row from the top. Straight
 * lines and frames all come down to Fill, which clips its bounds before it loops; dotted frames,
 * ellipses, pasting and cropping go pixel by pixel through Set, which drops whatever falls
 * outside.
 */
#include "picture.h"

#include <algorithm>

namespace art {

Picture::Picture(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background)
{}

void Picture::Set(int x, int y, Colour c)
{
    if (Inside(x, y))
        pixels_[Index(x, y)] = c;
}

void Picture::Fill(int left, int top, int right, int bottom, Colour c)
{
    // Clamping before the loops keeps negative coordinates away from Index, and an empty or
    // reversed rectangle paints nothing.
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
            pixels_[Index(x, y)] = c;
}

void Picture::HLine(int x0, int x1, int y, Colour c)
{
    // The ends may come in either order, and the + 1 makes them half-open for Fill: from 5 to 2
    // paints columns 2 to 5.
    Fill(std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1, c);
}

void Picture::VLine(int x, int y0, int y1, Colour c)
{
    Fill(x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1, c);
}

void Picture::Frame(int left, int top, int right, int bottom, Colour c)
{
    HLine(left, right - 1, top, c);
    HLine(left, right - 1, bottom - 1, c);
    VLine(left, top, bottom - 1, c);
    VLine(right - 1, top, bottom - 1, c);
}

void Picture::DottedFrame(int left, int top, int right, int bottom, Colour c)
{
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            Set(x, y, c);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    for (int y = top; y < bottom; ++y) {
        dot(left, y);
        dot(right - 1, y);
    }
}

void Picture::FillEllipse(int left, int top, int right, int bottom, Colour c)
{
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // The pixel's centre is tested, not its corner. In a 4 x 4 box at the origin, pixel
            // (0, 0) gives 0.5625 + 0.5625 and is left out, while (1, 0) gives 0.0625 + 0.5625 and
            // is painted.
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0)
                Set(x, y, c);
        }
}

void Picture::Paste(const Picture& source, int x, int y, int transparent)
{
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx) {
            Colour c = source.At(sx, sy);
            if (c != transparent)
                Set(x + sx, y + sy, c);
        }
}

Picture Picture::Crop(int left, int top, int right, int bottom) const
{
    // Parts of the rectangle beyond this picture stay black.
    Picture out(right - left, bottom - top, Black);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Inside(x, y))
                out.Set(x - left, y - top, At(x, y));
    return out;
}

}  // namespace art
