/*
 * Turns the bytes of a raster font file into glyph pictures in two passes. ReadLayout first checks
 * the header, the face name and the table entry of each character, and gives nothing when one of
 * them does not fit. Only then does ReadRasterFont unpack bits, reading the entries again without
 * a test because the same bytes have already passed. Both public readers go through ReadLayout, so
 * they accept and refuse the same files.
 */
#include "platform/gdi/raster_font.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/gdi.h"
#include "platform/gdi/raster_font_layout.h"

namespace platform {
namespace {

// A glyph wider than this, or a bearing further than this from the pen,
// is taken for a corrupt file.
constexpr int kMaxGlyphWidth = 255;

// A view of the caller's bytes, which must outlive it. Only Has checks a range; Byte, Word, Dword
// and At read unchecked, so the caller proves the range first. Words are built byte by byte, so
// odd offsets such as kWeight at 83 need no alignment.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    // Compares length with what is left after offset, so large values from the file cannot wrap a
    // sum: with size 200, offset 190 and length 20 fail because 20 > 10.
    bool Has(size_t offset, size_t length) const { return offset <= size_ && length <= size_ - offset; }
    uint8_t Byte(size_t offset) const { return data_[offset]; }
    uint16_t Word(size_t offset) const { return uint16_t(data_[offset] | data_[offset + 1] << 8); }
    uint32_t Dword(size_t offset) const { return uint32_t(Word(offset)) | uint32_t(Word(offset + 2)) << 16; }
    const uint8_t* At(size_t offset) const { return data_ + offset; }

private:
    const uint8_t* data_;
    size_t size_;
};

// A 16.16 fixed-point DWORD that must hold a whole number of pixels within
// the glyph bound.
std::optional<int> WholePixels(uint32_t fixed)
{
    const int32_t value = int32_t(fixed);
    // The low 16 bits are the fraction and must be 0: 0xFFFE0000 gives -2 pixels, 0x00018000 (one
    // and a half) is refused.
    if (value & 0xFFFF)
        return std::nullopt;
    const int pixels = value / 65536;
    if (pixels < -kMaxGlyphWidth || pixels > kMaxGlyphWidth)
        return std::nullopt;
    return pixels;
}

struct Entry {
    int width;
    uint32_t offset;
    int a, b, c;  // whole pixels
};

// One glyph table entry, checked against the file; nothing when it does not fit.
std::optional<Entry> ReadEntry(const Bytes& file, size_t at, int cellHeight)
{
    const int width = file.Word(at + fnt::kEntryWidth);
    const uint32_t offset = file.Dword(at + fnt::kEntryOffset);
    const std::optional<int> a = WholePixels(file.Dword(at + fnt::kEntryA));
    const std::optional<int> b = WholePixels(file.Dword(at + fnt::kEntryB));
    const std::optional<int> c = WholePixels(file.Dword(at + fnt::kEntryC));
    // B must repeat the bitmap width, so the advance computed from A, B and C agrees with the
    // bits.
    if (width > kMaxGlyphWidth || !a || !b || !c || *b != width)
        return std::nullopt;
    // A and C may be negative, but the pen may not move backwards: -2 + 8 - 1 = 5 passes.
    if (!file.Has(offset, fnt::GlyphBytes(width, cellHeight)) || *a + *b + *c < 0)
        return std::nullopt;
    return Entry{width, offset, *a, *b, *c};
}

// The glyph of a checked entry, its bits unpacked and trimmed to the rows
// that hold ink.
Glyph UnpackGlyph(const Bytes& file, const Entry& entry, int cellHeight)
{
    const int width = entry.width;
    std::vector<uint8_t> cell(size_t(width) * cellHeight);
    // These start values mean "no ink yet": the first ink row replaces both, and a blank cell
    // leaves lastInk at -1.
    int firstInk = cellHeight;
    int lastInk = -1;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bytes run down a column before the next column starts: with 16 rows, pixel (10, 3)
            // is in byte 1 * 16 + 3 = 19, at bit 7 - 2 = 5.
            const uint8_t packed = file.Byte(entry.offset + size_t(x / 8) * cellHeight + y);
            const bool ink = (packed >> (7 - x % 8)) & 1;
            cell[size_t(y) * width + x] = ink;
            if (ink) {
                firstInk = std::min(firstInk, y);
                lastInk = y;
            }
        }
    }

    Glyph glyph{};
    glyph.advance = entry.a + entry.b + entry.c;
    glyph.left = entry.a;
    // A blank cell, such as a space, keeps its advance but gets no bits. Otherwise only rows are
    // trimmed; the width stays whole, so `left` needs no correction.
    if (lastInk >= 0) {
        glyph.top = firstInk;
        glyph.width = width;
        glyph.height = lastInk - firstInk + 1;
        glyph.bits.assign(cell.begin() + ptrdiff_t(firstInk) * width,
                          cell.begin() + ptrdiff_t(lastInk + 1) * width);
    }
    return glyph;
}

// The NUL-terminated face name at `offset`, at most LF_FACESIZE - 1 bytes.
std::optional<std::string> ReadFaceName(const Bytes& file, size_t offset)
{
    std::string name;
    // An offset past the end skips the loop and gives nothing, as does a name with no NUL before
    // the end of the file.
    for (size_t i = offset; i < file.size(); ++i) {
        if (file.Byte(i) == 0)
            return name;
        // Tested after the NUL, so a name of exactly LF_FACESIZE - 1 bytes still passes.
        if (name.size() == LF_FACESIZE - 1)
            return std::nullopt;
        name += char(file.Byte(i));
    }
    return std::nullopt;
}

// A file's header and glyph table, every entry checked.
struct Layout {
    FontFace face;
    // Character codes with first <= defaultChar <= last; defaultChar is absolute here, though the
    // file stores it relative to first.
    int first, last, defaultChar;
};

// `c` must lie in first..last. With first 32, code 65 is at 148 + 33 * 18 = 742.
size_t EntryAt(const Layout& layout, int c)
{
    return fnt::kHeaderSize + size_t(c - layout.first) * fnt::kEntrySize;
}

std::optional<Layout> ReadLayout(const Bytes& file)
{
    // The size test comes first because the header reads after it are unchecked.
    if (!file.Has(0, fnt::kHeaderSize) || file.Word(fnt::kVersion) != fnt::kVersion3)
        return std::nullopt;
    const uint32_t flags = file.Dword(fnt::kFlags);
    if ((file.Word(fnt::kType) & 1) || !(flags & fnt::kFlagAbcProportional) || !(flags & fnt::kFlag1Color))
        return std::nullopt;

    FontMetrics m{};
    m.height = file.Word(fnt::kPixHeight);
    m.ascent = file.Word(fnt::kAscent);
    m.descent = m.height - m.ascent;
    m.internalLeading = file.Word(fnt::kInternalLeading);
    m.externalLeading = file.Word(fnt::kExternalLeading);
    m.aveCharWidth = file.Word(fnt::kAvgWidth);
    m.maxCharWidth = file.Word(fnt::kMaxWidth);
    m.weight = file.Word(fnt::kWeight);
    // Keeps descent from going negative and bounds the cell that UnpackGlyph allocates.
    if (m.height < 1 || m.height > 255 || m.ascent > m.height || m.internalLeading >= m.height)
        return std::nullopt;

    Layout layout{{std::string(), m},
                  file.Byte(fnt::kFirstChar),
                  file.Byte(fnt::kLastChar),
                  file.Byte(fnt::kFirstChar) + file.Byte(fnt::kDefaultChar)};
    if (layout.first > layout.last || layout.defaultChar > layout.last)
        return std::nullopt;
    // The 2 counts the last character and the extra entry after it: codes 32 to 255 need 225
    // entries, 4050 bytes.
    if (!file.Has(fnt::kHeaderSize, size_t(layout.last - layout.first + 2) * fnt::kEntrySize))
        return std::nullopt;
    std::optional<std::string> name = ReadFaceName(file, file.Dword(fnt::kFace));
    if (!name)
        return std::nullopt;
    layout.face.name = std::move(*name);
    for (int c = layout.first; c <= layout.last; ++c) {
        if (!ReadEntry(file, EntryAt(layout, c), m.height))
            return std::nullopt;
    }
    return layout;
}

}  // namespace

std::optional<FontFace> ReadRasterFontFace(const uint8_t* data, size_t size)
{
    // Null data counts as an empty file, which fails the header size test.
    std::optional<Layout> layout = ReadLayout(Bytes(data, data ? size : 0));
    if (!layout)
        return std::nullopt;
    return std::move(layout->face);
}

std::unique_ptr<MappedFont> ReadRasterFont(const uint8_t* data, size_t size)
{
    const Bytes file(data, data ? size : 0);
    std::optional<Layout> layout = ReadLayout(file);
    if (!layout)
        return nullptr;
    const int cellHeight = layout->face.metrics.height;
    std::array<Glyph, 256> glyphs;
    for (int c = layout->first; c <= layout->last; ++c)
        glyphs[size_t(c)] = UnpackGlyph(file, *ReadEntry(file, EntryAt(*layout, c), cellHeight), cellHeight);
    // Runs after the file's own range is filled. The default character lies inside that range, so
    // it is complete and not overwritten here.
    for (int c = 0; c < 256; ++c) {
        if (c < layout->first || c > layout->last)
            glyphs[size_t(c)] = glyphs[size_t(layout->defaultChar)];
    }
    return std::make_unique<MappedFont>(layout->face.name, layout->face.metrics, std::move(glyphs));
}

}  // namespace platform
