#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

Picture::Picture(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background)
{
}

void Picture::Set(int x, int y, Colour c)
{
    if (Inside(x, y))
        pixels_[Index(x, y)] = c;
}

void Picture::Fill(int left, int top, int right, int bottom, Colour c)
{
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
            pixels_[Index(x, y)] = c;
}

void Picture::HLine(int x0, int x1, int y, Colour c)
{
    Fill(std::min(x0, x1), y, std::max(x0, x1) + 1, y + 1, c);
}

void Picture::VLine(int x, int y0, int y1, Colour c)
{
    Fill(x, std::min(y0, y1), x + 1, std::max(y0, y1) + 1, c);
}

void Picture::Line(Point a, Point b, Colour c)
{
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Set(a.x, a.y, c);
        if (a.x == b.x && a.y == b.y)
            break;
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            a.y += sy;
        }
    }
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

void Picture::FillPolygon(const std::vector<Point>& corners, Colour c)
{
    if (corners.size() < 3)
        return;
    int top = height_, bottom = -1;
    for (const Point& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (int y = std::max(top, 0); y <= std::min(bottom, height_ - 1); ++y) {
        double cy = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < corners.size(); ++i) {
            Point a = corners[i], b = corners[(i + 1) % corners.size()];
            if ((a.y + 0.0 <= cy) == (b.y + 0.0 <= cy))
                continue;
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5));
                 x + 0.5 <= crossings[i + 1]; ++x)
                Set(x, y, c);
    }
}

void Picture::FillEllipse(int left, int top, int right, int bottom, Colour c)
{
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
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
    Picture out(right - left, bottom - top, Black);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Inside(x, y))
                out.Set(x - left, y - top, At(x, y));
    return out;
}

}  // namespace art
