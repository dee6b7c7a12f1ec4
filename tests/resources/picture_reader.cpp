/*
 * Decodes 4-bit BMP files and one-image icons into an Image, and returns the first fault found as
 * text, or an empty string. ReadBmp and ReadIco check their own file header and work out where the
 * information header and the pixels start. ReadDib then does the shared work from those two
 * offsets. It fills the image only after its checks have passed, so a failed read leaves the
 * caller's image unchanged.
 */
#include "picture_reader.h"

#include <fstream>
#include <sstream>

namespace {

constexpr Rgb kVga[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Little-endian. The casts matter where char is signed, as a byte from 0x80 up would otherwise
// spread its sign over the result. Bytes 0x80 0x02 give 640.
uint32_t U16(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

uint32_t U32(const std::string& b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

// The information header, palette and 4-bit rows at `at`; `rows` is the
// picture height (an icon's header counts its mask too).
std::string ReadDib(const std::string& b, size_t at, size_t bitsAt, bool icon, Image* image)
{
    // 40 bytes of header and 16 palette entries of 4 bytes. With this length assured, the header
    // and palette reads below need no checks of their own.
    if (b.size() < at + 40 + 64 || U32(b, at) != 40)
        return "no 40-byte information header";
    int width = static_cast<int32_t>(U32(b, at + 4));
    int height = static_cast<int32_t>(U32(b, at + 8));
    // An icon 32 rows high says 64 here.
    if (icon)
        height /= 2;
    if (width <= 0 || height <= 0)
        return "not a bottom-up picture";
    if (U16(b, at + 14) != 4)
        return "not 4 bits per pixel";
    if (U32(b, at + 16) != 0)
        return "compressed";
    // Zero stands for the full palette of the bit depth, which is 16 at 4 bits.
    uint32_t used = U32(b, at + 32);
    if (used != 0 && used != 16)
        return "palette of other than 16 colours";
    for (int i = 0; i < 16; ++i) {
        size_t p = at + 40 + 4 * i;
        // Palette entries are stored blue, green, red.
        Rgb c{static_cast<uint8_t>(b[p + 2]), static_cast<uint8_t>(b[p + 1]), static_cast<uint8_t>(b[p])};
        if (!(c == kVga[i]))
            return "palette entry " + std::to_string(i) + " is not the VGA colour";
    }
    // Rows are padded to 4 bytes. A width of 33 takes 132 bits, so 20 bytes for the colours and 8
    // for the mask.
    size_t rowBytes = (static_cast<size_t>(width) * 4 + 31) / 32 * 4;
    size_t maskRow = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t need = bitsAt + rowBytes * height + (icon ? maskRow * height : 0);
    if (b.size() < need)
        return "pixel data is cut short";
    image->width = width;
    image->height = height;
    image->pixels.assign(static_cast<size_t>(width) * height, Rgb{});
    for (int y = 0; y < height; ++y) {
        // The bottom row is stored first, so y = 0 is read from the last one.
        size_t row = bitsAt + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint8_t byte = static_cast<uint8_t>(b[row + x / 2]);
            // The left pixel of a pair is in the high half: 0x1F gives entry 1, then entry 15.
            image->pixels[static_cast<size_t>(y) * width + x] = kVga[x % 2 ? byte & 0x0F : byte >> 4];
        }
    }
    if (icon) {
        size_t maskAt = bitsAt + rowBytes * height;
        image->transparent.assign(static_cast<size_t>(width) * height, false);
        for (int y = 0; y < height; ++y) {
            // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
            size_t row = maskAt + maskRow * (height - 1 - y);
            for (int x = 0; x < width; ++x)
                image->transparent[static_cast<size_t>(y) * width + x] =
                    (static_cast<uint8_t>(b[row + x / 8]) >> (7 - x % 8)) & 1;
        }
    }
    return "";
}

}  // namespace

std::string ReadBmp(const std::string& bytes, Image* image)
{
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M')
        return "no BM signature";
    if (U32(bytes, 2) != bytes.size())
        return "file size field does not match";
    return ReadDib(bytes, 14, U32(bytes, 10), false, image);
}

std::string ReadIco(const std::string& bytes, Image* image)
{
    if (bytes.size() < 22 || U16(bytes, 0) != 0 || U16(bytes, 2) != 1)
        return "no icon directory";
    if (U16(bytes, 4) != 1)
        return "not exactly one image";
    if (static_cast<uint8_t>(bytes[8]) != 16)
        return "directory does not say 16 colours";
    size_t at = U32(bytes, 18);
    if (U32(bytes, 14) + at != bytes.size())
        return "image size and offset do not match the file";
    // An icon has no field for the pixel offset; the pixels follow the header and palette
    // directly.
    return ReadDib(bytes, at, at + 40 + 64, true, image);
}

std::string ReadBinaryFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
