/*
 * Builds whole files in memory as byte strings, low byte first whatever the machine's own order.
 * Each encoder writes its leading header and then calls PutDib for the information header, palette
 * and colour rows; the icon appends its one-bit mask rows after that. The sizes are worked out
 * first, because the headers state them ahead of the data.
 */
#include "picture_files.h"

namespace art {

namespace {

void Put16(std::string* out, uint32_t v)
{
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string* out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

int RowBytes(int width, int bitsPerPixel)
{
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 4 bits make 40 bits, (40 + 31) / 32
    // is 2, so the row takes 8 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The 40-byte information header, the palette and the 4-bit rows bottom-up.
// `heightField` is twice the height for an icon, whose mask follows the colours.
void PutDib(std::string* out, const Picture& picture, int heightField, uint32_t imageBytes,
            const std::vector<bool>* transparent)
{
    Put32(out, 40);
    Put32(out, picture.Width());
    Put32(out, heightField);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (const Rgb& c : kPalette) {
        // Palette entries are stored blue, green, red and a reserved zero, the reverse of the
        // order in Rgb.
        out->push_back(static_cast<char>(c.b));
        out->push_back(static_cast<char>(c.g));
        out->push_back(static_cast<char>(c.r));
        out->push_back(0);
    }
    int rowBytes = RowBytes(picture.Width(), 4);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < picture.Width(); ++x) {
            bool clear = transparent && (*transparent)[static_cast<size_t>(y) * picture.Width() + x];
            // Where the mask bit is set the colour is combined with the screen by exclusive or, so
            // anything but 0 would tint what shows through.
            uint8_t c = clear ? 0 : picture.At(x, y);
            // The left pixel of each pair takes the high four bits: colours 9 and 12 give the byte
            // 0x9C.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? c : c << 4));
        }
        *out += row;
    }
}

}  // namespace

std::string EncodeBmp(const Picture& picture)
{
    // The three headers come to 118 bytes, which is also the offset at which the pixel rows begin.
    const uint32_t headers = 14 + 40 + 16 * 4;
    uint32_t imageBytes = static_cast<uint32_t>(RowBytes(picture.Width(), 4)) * picture.Height();
    std::string out = "BM";
    Put32(&out, headers + imageBytes);
    Put32(&out, 0);
    Put32(&out, headers);
    PutDib(&out, picture, picture.Height(), imageBytes, nullptr);
    return out;
}

std::string EncodeIco(const Picture& picture, const std::vector<bool>& transparent)
{
    int maskRow = RowBytes(picture.Width(), 1);
    uint32_t colourBytes = static_cast<uint32_t>(RowBytes(picture.Width(), 4)) * picture.Height();
    uint32_t maskBytes = static_cast<uint32_t>(maskRow) * picture.Height();
    uint32_t imageBytes = 40 + 16 * 4 + colourBytes + maskBytes;

    std::string out;
    Put16(&out, 0);
    Put16(&out, 1);
    Put16(&out, 1);
    // Width and height get one byte each. 256 becomes 0, which the icon format reads as 256;
    // larger pictures do not fit.
    out.push_back(static_cast<char>(picture.Width()));
    out.push_back(static_cast<char>(picture.Height()));
    out.push_back(16);
    out.push_back(0);
    Put16(&out, 1);
    Put16(&out, 4);
    Put32(&out, imageBytes);
    // The image starts after the 6-byte directory header and its single 16-byte entry.
    Put32(&out, 6 + 16);
    PutDib(&out, picture, picture.Height() * 2, colourBytes + maskBytes, &transparent);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        // The leftmost pixel is the highest bit, so column 10 sets 0x20 in byte 1.
        for (int x = 0; x < picture.Width(); ++x)
            if (transparent[static_cast<size_t>(y) * picture.Width() + x])
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

}  // namespace art
