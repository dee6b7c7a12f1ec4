/*
 * Lays a rasterized font out as one block of bytes: header, glyph entries, glyph bitmaps, face
 * name. WriteRasterFont converts the glyphs to columns first, because the block's size and the
 * offsets stored in it depend on how much the bitmaps take. Only then is the Writer created and
 * filled in at the layout's offsets; bytes that are not written stay zero.
 */
#include "fnt_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/raster_font_layout.h"

namespace fontgen {
namespace fnt = platform::fnt;
namespace {

constexpr int kFirstChar = 0;
constexpr int kLastChar = 255;
constexpr int kDotsPerInch = 96;

// The size given at construction must cover every offset written later, as no write makes the
// buffer grow.
class Writer {
public:
    explicit Writer(size_t size) : bytes_(size, 0) {}

    void Byte(size_t at, int value) { bytes_[at] = uint8_t(value); }
    // Low byte first: 0x0300 is stored as 00 03.
    void Word(size_t at, int value)
    {
        Byte(at, value & 0xFF);
        Byte(at + 1, (value >> 8) & 0xFF);
    }
    void Dword(size_t at, uint32_t value)
    {
        Word(at, int(value & 0xFFFF));
        Word(at + 2, int(value >> 16));
    }
    // 16.16 fixed point, with whole pixels in the upper half. Negative spacing works too: -1
    // becomes 0xFFFF0000.
    void Fixed(size_t at, int pixels) { Dword(at, uint32_t(int32_t(pixels) * 65536)); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// The glyph's bits as columns of 8 pixels over the whole cell.
std::vector<uint8_t> CellColumns(const Glyph& glyph, int cellHeight)
{
    std::vector<uint8_t> columns(fnt::GlyphBytes(glyph.width, cellHeight), 0);
    for (int y = 0; y < glyph.height && glyph.top + y < cellHeight; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.bits[size_t(y) * glyph.width + x]) {
                // A strip 8 pixels wide is stored from top to bottom before the next strip begins,
                // with the leftmost pixel in the high bit. In a cell of 12 rows, the pixel at x =
                // 9 in cell row 3 goes to byte 1 * 12 + 3 = 15 with mask 0x40.
                columns[size_t(x / 8) * cellHeight + glyph.top + y] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    return columns;
}

}  // namespace

std::vector<uint8_t> WriteRasterFont(const MappedFont& font, const FontLabels& labels)
{
    const FontMetrics& m = font.Metrics();
    const int count = kLastChar - kFirstChar + 1;
    // 256 characters need 257 entries; the extra one closes the table.
    const size_t bitsOffset = fnt::kHeaderSize + size_t(count + 1) * fnt::kEntrySize;

    std::vector<std::vector<uint8_t>> bits;
    size_t bitsSize = 0;
    int widthBytes = 0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        bits.push_back(CellColumns(font.GlyphFor(static_cast<unsigned char>(c)), m.height));
        bitsSize += bits.back().size();
        widthBytes += (font.GlyphFor(static_cast<unsigned char>(c)).width + 7) / 8;
    }
    const size_t faceOffset = bitsOffset + bitsSize;
    Writer out(faceOffset + labels.face.size() + 1);

    out.Word(fnt::kVersion, fnt::kVersion3);
    out.Dword(fnt::kSize, uint32_t(out.bytes().size()));
    // Copying at most one byte less than the field holds leaves a zero at its end; a longer notice
    // is cut.
    std::memcpy(out.bytes().data() + fnt::kCopyright, labels.copyright.data(),
                std::min(labels.copyright.size(), fnt::kCopyrightLength - 1));
    out.Word(fnt::kType, 0);
    const int em = m.height - m.internalLeading;
    // Pixels to points, rounded to the nearest: an em of 11 is 8.25 points and is stored as 8.
    out.Word(fnt::kPoints, (em * 72 + kDotsPerInch / 2) / kDotsPerInch);
    out.Word(fnt::kVertRes, kDotsPerInch);
    out.Word(fnt::kHorizRes, kDotsPerInch);
    out.Word(fnt::kAscent, m.ascent);
    out.Word(fnt::kInternalLeading, m.internalLeading);
    out.Word(fnt::kExternalLeading, m.externalLeading);
    out.Word(fnt::kWeight, m.weight);
    out.Byte(fnt::kCharSet, 0);  // ANSI
    out.Word(fnt::kPixWidth, 0);
    out.Word(fnt::kPixHeight, m.height);
    out.Byte(fnt::kPitchAndFamily, fnt::kVariablePitch | fnt::kFamilySwiss);
    out.Word(fnt::kAvgWidth, m.aveCharWidth);
    out.Word(fnt::kMaxWidth, m.maxCharWidth);
    out.Byte(fnt::kFirstChar, kFirstChar);
    out.Byte(fnt::kLastChar, kLastChar);
    // This character and the break character are stored relative to the first one, which makes no
    // difference while kFirstChar is 0.
    out.Byte(fnt::kDefaultChar, labels.defaultChar - kFirstChar);
    out.Byte(fnt::kBreakChar, ' ' - kFirstChar);
    // Rounded up to an even number: 301 becomes 302.
    out.Word(fnt::kWidthBytes, (widthBytes + 1) & ~1);
    out.Dword(fnt::kFace, uint32_t(faceOffset));
    out.Dword(fnt::kBitsOffset, uint32_t(bitsOffset));
    out.Dword(fnt::kFlags, fnt::kFlagAbcProportional | fnt::kFlag1Color);

    size_t offset = bitsOffset;
    for (int c = kFirstChar; c <= kLastChar + 1; ++c) {
        const size_t entry = fnt::kHeaderSize + size_t(c - kFirstChar) * fnt::kEntrySize;
        // The entry past the last character marks where the bits end.
        if (c > kLastChar) {
            out.Dword(entry + fnt::kEntryOffset, uint32_t(offset));
            break;
        }
        const Glyph& glyph = font.GlyphFor(static_cast<unsigned char>(c));
        out.Word(entry + fnt::kEntryWidth, glyph.width);
        out.Dword(entry + fnt::kEntryOffset, uint32_t(offset));
        out.Fixed(entry + fnt::kEntryA, glyph.left);
        out.Fixed(entry + fnt::kEntryB, glyph.width);
        // What the advance has left after A and B: advance 7, left 1 and width 5 leave 1. It is
        // negative when the ink reaches past the advance.
        out.Fixed(entry + fnt::kEntryC, glyph.advance - glyph.left - glyph.width);
        const std::vector<uint8_t>& columns = bits[size_t(c - kFirstChar)];
        std::copy(columns.begin(), columns.end(), out.bytes().begin() + ptrdiff_t(offset));
        // Advances by the same sizes that were summed into bitsSize, so the closing entry ends up
        // holding faceOffset.
        offset += columns.size();
    }
    std::memcpy(out.bytes().data() + faceOffset, labels.face.c_str(), labels.face.size() + 1);
    return std::move(out.bytes());
}

}  // namespace fontgen
