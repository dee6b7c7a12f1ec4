// Reads the committed picture files independently of the platform's decoder,
// so that the tests check the files themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;        // row by row from the top
    std::vector<bool> transparent;  // icons only: the mask
    Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Clear(int x, int y) const { return transparent[static_cast<size_t>(y) * width + x]; }
};

// A 4-bit uncompressed BMP whose palette is the standard VGA one; empty
// string on success, otherwise what is wrong.
std::string ReadBmp(const std::string& bytes, Image* image);
// A one-image 4-bit icon with its mask.
std::string ReadIco(const std::string& bytes, Image* image);

std::string ReadBinaryFile(const std::string& path);

namespace colours {
inline constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kLightGrey{192, 192, 192}, kGrey{128, 128, 128},
    kBlue{0, 0, 255}, kNavy{0, 0, 128}, kGreen{0, 128, 0}, kOlive{128, 128, 0}, kTeal{0, 128, 128},
    kYellow{255, 255, 0};
}
