/*
 * Turns uncompressed bitmap bytes into a surface of one COLORREF per pixel, top row first.
 * DecodeBmpFile checks the file header, gets the size through ReadInfo and passes the rest to
 * DecodeDib. DecodeDib reads the info header again, checks that the colour table, rows and mask
 * fit the input, and only then decodes, into a local surface that replaces the output at the end.
 */
#include "platform/gdi/dib_decoder.h"

#include "platform/gdi/bitmap_limits.h"

namespace platform::gdi {

namespace {

uint32_t Read16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
uint32_t Read32(const uint8_t* p)
{
    // The top byte is widened first, because shifting a value of 128 or more by 24 would overflow
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct DibInfo {
    size_t headerSize;
    int width;
    int height;  // as stored: negative for rows top-down
    int bitCount;
    uint32_t compression;
    size_t paletteCount;
    size_t paletteEntrySize;
};

// Checks only that the header itself fits; the colour table and bits are left for DecodeDib to
// check.
bool ReadInfo(const uint8_t* dib, size_t size, DibInfo* info)
{
    if (size < 12)
        return false;
    info->headerSize = Read32(dib);
    if (info->headerSize == 12) {
        // The old core header: 16-bit sizes and three-byte colour entries.
        info->width = static_cast<int>(Read16(dib + 4));
        info->height = static_cast<int>(Read16(dib + 6));
        info->bitCount = static_cast<int>(Read16(dib + 10));
        info->compression = 0;
        info->paletteEntrySize = 3;
        info->paletteCount = info->bitCount <= 8 ? size_t{1} << info->bitCount : 0;
        return true;
    }
    // The fields read below end at byte 36, so a header of at least 40 bytes that lies within the
    // input covers them.
    if (info->headerSize < 40 || info->headerSize > size)
        return false;
    info->width = static_cast<int32_t>(Read32(dib + 4));
    info->height = static_cast<int32_t>(Read32(dib + 8));
    info->bitCount = static_cast<int>(Read16(dib + 14));
    info->compression = Read32(dib + 16);
    info->paletteEntrySize = 4;
    uint32_t used = Read32(dib + 32);
    size_t full = info->bitCount <= 8 ? size_t{1} << info->bitCount : 0;
    // Zero means a full table, and larger counts are cut to it, which keeps the table within 256
    // entries. At 4 bits, 10 stays 10, while 0 or 300 gives 16.
    info->paletteCount = used && used < full ? used : full;
    return true;
}

bool SupportedDepth(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

}  // namespace

// The number of rows comes from the caller; of the stored height only the sign is used, for the
// row order.
bool DecodeDib(const uint8_t* dib, size_t size, size_t bitsOffset, int rows, Surface* out,
               std::vector<uint8_t>* mask)
{
    DibInfo info{};
    if (!ReadInfo(dib, size, &info) || info.compression != 0 || !SupportedDepth(info.bitCount))
        return false;
    bool topDown = info.height < 0;
    int width = info.width;
    // Also refuses zero and negative sizes, and bounds the products computed below.
    if (!BitmapSizeAllowed(width, rows))
        return false;

    size_t paletteBytes = info.paletteCount * info.paletteEntrySize;
    if (info.headerSize + paletteBytes > size)
        return false;
    const uint8_t* palette = dib + info.headerSize;
    // Indices past a short colour table show black.
    std::vector<COLORREF> colours(256, 0);
    for (size_t i = 0; i < info.paletteCount; ++i) {
        const uint8_t* e = palette + i * info.paletteEntrySize;
        // Entries are stored blue, green, red.
        colours[i] = RGB(e[2], e[1], e[0]);
    }
    // An offset of 0 means the bits directly follow the colour table.
    if (bitsOffset == 0)
        bitsOffset = info.headerSize + paletteBytes;

    // Rows are padded to whole 4-byte units: 10 pixels at 24 bits fill 30 bytes and take up 32,
    // and their mask row takes 4.
    size_t stride = (static_cast<size_t>(width) * info.bitCount + 31) / 32 * 4;
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t needed = stride * rows + (mask ? maskStride * rows : 0);
    // Testing the offset first keeps the subtraction from wrapping below zero.
    if (bitsOffset > size || size - bitsOffset < needed)
        return false;
    const uint8_t* bits = dib + bitsOffset;

    bool monochrome =
        !mask && info.bitCount == 1 && info.paletteCount == 2 &&
        ((colours[0] == 0 && colours[1] == 0xFFFFFF) || (colours[0] == 0xFFFFFF && colours[1] == 0));
    Surface result;
    result.monochrome = monochrome;
    result.width = width;
    result.height = rows;
    result.pixels.resize(static_cast<size_t>(width) * rows);
    for (int stored = 0; stored < rows; ++stored) {
        const uint8_t* in = bits + stride * stored;
        COLORREF* out = &result.At(0, topDown ? stored : rows - 1 - stored);
        switch (info.bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
            for (int x = 0; x < width; ++x)
                out[x] = colours[(in[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Two pixels per byte, high half first. An odd last pixel is handled apart: at width 5
            // it is the high half of byte 2.
            for (int x = 0; x + 1 < width; x += 2) {
                out[x] = colours[in[x >> 1] >> 4];
                out[x + 1] = colours[in[x >> 1] & 0x0F];
            }
            if (width & 1)
                out[width - 1] = colours[in[width >> 1] >> 4];
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = colours[in[x]];
            break;
        default: {
            int step = info.bitCount / 8;
            for (int x = 0; x < width; ++x, in += step)
                out[x] = RGB(in[2], in[1], in[0]);
            break;
        }
        }
    }
    if (mask) {
        // The mask follows all colour rows and shares their row order.
        const uint8_t* maskBits = bits + stride * rows;
        mask->assign(static_cast<size_t>(width) * rows, 0);
        for (int stored = 0; stored < rows; ++stored) {
            const uint8_t* row = maskBits + maskStride * stored;
            int y = topDown ? stored : rows - 1 - stored;
            for (int x = 0; x < width; ++x)
                (*mask)[static_cast<size_t>(y) * width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    *out = std::move(result);
    return true;
}

bool DecodeBmpFile(const uint8_t* data, size_t size, Surface* out)
{
    constexpr size_t kFileHeaderSize = 14;
    if (!data || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint8_t* dib = data + kFileHeaderSize;
    size_t dibSize = size - kFileHeaderSize;
    DibInfo info{};
    if (!ReadInfo(dib, dibSize, &info))
        return false;
    size_t offBits = Read32(data + 10);
    if (offBits < kFileHeaderSize + info.headerSize)
        return false;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    int64_t rows = info.height < 0 ? -int64_t{info.height} : info.height;
    if (!BitmapSizeAllowed(info.width, rows))
        return false;
    // The file counts the offset from its own start, DecodeDib from the info header: 54 becomes
    // 40. The check above keeps it from becoming 0.
    return DecodeDib(dib, dibSize, offBits - kFileHeaderSize, static_cast<int>(rows), out, nullptr);
}

}  // namespace platform::gdi
