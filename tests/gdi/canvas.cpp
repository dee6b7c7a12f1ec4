/*
 * Gives the drawing tests a surface to draw on and read back as text, and builds bitmap files in
 * memory for them. Each canvas opens a device context on its own surface, so what is drawn through
 * dc() can be read with At() or Picture(). One table links letters and colours in both directions,
 * so a picture typed into a test can become pixels, go through MakeBmp and be compared with a
 * Picture() later.
 */
#include "canvas.h"

#include <algorithm>
#include <stdexcept>

namespace gdi_test {

namespace {

struct Named {
    char letter;
    COLORREF colour;
};

// Both lookups take the first match, so letters and colours must each stay unique. '?' must stay
// out of the table, because Letter returns it for colours that have no entry.
constexpr Named kPalette[] = {{'.', kLight}, {'K', kBlack}, {'W', kWhite},  {'G', kGrey},
                              {'B', kBlue},  {'R', kRed},   {'Y', kYellow}, {'O', kOlive}};

// Low byte first, as the BMP format wants: 0x1234 becomes 0x34, 0x12. Bits above the sixteenth are
// dropped.
void Put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

char Letter(COLORREF c)
{
    for (const Named& n : kPalette)
        if (n.colour == c)
            return n.letter;
    return '?';
}

// Rows are joined without a check of their lengths, so they must all be as wide as the width later
// given to MakeBmp. A letter outside the table throws, '?' included.
std::vector<COLORREF> FromPicture(const std::vector<std::string>& rows)
{
    std::vector<COLORREF> pixels;
    for (const std::string& row : rows)
        for (char ch : row) {
            auto found = std::find_if(std::begin(kPalette), std::end(kPalette),
                                      [ch](const Named& n) { return n.letter == ch; });
            if (found == std::end(kPalette))
                throw std::invalid_argument("no colour for this letter");
            pixels.push_back(found->colour);
        }
    return pixels;
}

Canvas::Canvas(int width, int height, COLORREF fill)
{
    surface_.Resize(width, height, fill);
    // The context gets the address of surface_, so the surface must stay in place while the
    // context lives.
    dc_ = platform::CreateSurfaceDC(&surface_, POINT{0, 0}, platform::Region(RECT{0, 0, width, height}));
}

Canvas::Canvas(int width, int height, POINT origin, const platform::Region& clip)
{
    surface_.Resize(width, height, kLight);
    dc_ = platform::CreateSurfaceDC(&surface_, origin, clip);
}

Canvas::~Canvas()
{
    // Members are destroyed after this body, so surface_ still exists while its context is
    // released.
    platform::DestroySurfaceDC(dc_);
}

std::vector<std::string> Canvas::Picture() const
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface_.height; ++y) {
        std::string row;
        for (int x = 0; x < surface_.width; ++x)
            row += Letter(surface_.At(x, y));
        rows.push_back(row);
    }
    return rows;
}

std::vector<unsigned char> MakeBmp(int width, int height, int bitCount, const std::vector<COLORREF>& pixels)
{
    std::vector<COLORREF> palette;
    if (bitCount <= 8)
        for (COLORREF c : pixels)
            if (std::find(palette.begin(), palette.end(), c) == palette.end())
                palette.push_back(c);
    // Rows are padded to whole 32-bit units: 9 pixels at 1 bit give (9 + 31) / 32 * 4 = 4 bytes, 3
    // pixels at 24 bits give 12.
    size_t stride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    // File header, info header, then four bytes per colour: with two colours the pixels start at
    // byte 62.
    size_t offBits = 14 + 40 + 4 * palette.size();

    std::vector<unsigned char> out{'B', 'M'};
    Put32(out, static_cast<unsigned>(offBits + stride * height));
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(offBits));
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bitCount);
    Put32(out, 0);
    Put32(out, static_cast<unsigned>(stride * height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<unsigned>(palette.size()));
    Put32(out, 0);
    for (COLORREF c : palette) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    // Rows bottom-up, as a positive height stores them.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<unsigned char> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            // This branch must leave the loop early: at 24 bits the palette is empty and 8 /
            // bitCount below would be 0, then used as a divisor.
            if (bitCount == 24) {
                row[3 * x] = GetBValue(c);
                row[3 * x + 1] = GetGValue(c);
                row[3 * x + 2] = GetRValue(c);
                continue;
            }
            unsigned index =
                static_cast<unsigned>(std::find(palette.begin(), palette.end(), c) - palette.begin());
            int perByte = 8 / bitCount;
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0, both into byte 0.
            row[x / perByte] |= index << ((perByte - 1 - x % perByte) * bitCount);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace gdi_test
