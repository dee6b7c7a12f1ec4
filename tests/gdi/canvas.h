// A small surface with a device context on it, and a picture of its pixels
// as text so that a failing test shows what was drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/win16.h"

namespace gdi_test {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kOlive = RGB(128, 128, 0);

// One letter per palette colour: '.' light grey, 'K' black, 'W' white,
// 'G' grey, 'B' blue, 'R' red, 'Y' yellow, 'O' olive, '?' anything else.
char Letter(COLORREF c);

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = kLight);
    // A canvas whose context draws only inside `clip` (surface coordinates),
    // with logical (0,0) at `origin`.
    Canvas(int width, int height, POINT origin, const platform::Region& clip);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return surface_.At(x, y); }
    platform::Surface& surface() { return surface_; }

    // The rows of the surface as letters.
    std::vector<std::string> Picture() const;

private:
    platform::Surface surface_;
    HDC dc_ = 0;
};

// A .bmp file of `bitCount` bits per pixel (1, 4, 8 or 24) holding `pixels`
// row by row from the top; paletted depths take their colour table from the
// distinct colours of `pixels`, in order of first appearance.
std::vector<unsigned char> MakeBmp(int width, int height, int bitCount, const std::vector<COLORREF>& pixels);

// Pixels from rows of letters (see Letter).
std::vector<COLORREF> FromPicture(const std::vector<std::string>& rows);

}  // namespace gdi_test
