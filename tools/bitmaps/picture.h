// A picture of palette indices with the few drawing operations the artwork needs.
// Everything clips to the picture, so callers may draw past its edges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "palette.h"

namespace art {

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour At(int x, int y) const { return static_cast<Colour>(pixels_[Index(x, y)]); }
    void Set(int x, int y, Colour c);

    // Half-open rectangle [left, right) x [top, bottom).
    void Fill(int left, int top, int right, int bottom, Colour c);
    // Inclusive ends.
    void HLine(int x0, int x1, int y, Colour c);
    void VLine(int x, int y0, int y1, Colour c);
    // The outline of the half-open rectangle.
    void Frame(int left, int top, int right, int bottom, Colour c);
    // Every second pixel of the outline, by the parity of column plus row.
    void DottedFrame(int left, int top, int right, int bottom, Colour c);
    void FillEllipse(int left, int top, int right, int bottom, Colour c);

    // Copies `source` with its top-left corner at (x, y); pixels of the
    // colour `transparent` (when given, 0..15) are left out.
    void Paste(const Picture& source, int x, int y, int transparent = -1);
    // The part [left, right) x [top, bottom) as a picture of its own.
    Picture Crop(int left, int top, int right, int bottom) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace art
