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

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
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
    if (value & 0xFFFF)
        return std::nullopt;
    const int pixels = value / 65536;
    if (pixels < -kMaxGlyphWidth || pixels > kMaxGlyphWidth)
        return std::nullopt;
    return pixels;
}

// The glyph of one table entry, its bits unpacked and trimmed to the rows
// that hold ink; nothing when the entry does not fit the file.
std::optional<Glyph> ReadGlyph(const Bytes& file, size_t entry, int cellHeight)
{
    const int width = file.Word(entry + fnt::kEntryWidth);
    const uint32_t offset = file.Dword(entry + fnt::kEntryOffset);
    const std::optional<int> a = WholePixels(file.Dword(entry + fnt::kEntryA));
    const std::optional<int> b = WholePixels(file.Dword(entry + fnt::kEntryB));
    const std::optional<int> c = WholePixels(file.Dword(entry + fnt::kEntryC));
    if (width > kMaxGlyphWidth || !a || !b || !c || *b != width)
        return std::nullopt;
    if (!file.Has(offset, fnt::GlyphBytes(width, cellHeight)) || *a + *b + *c < 0)
        return std::nullopt;

    std::vector<uint8_t> cell(size_t(width) * cellHeight);
    int firstInk = cellHeight;
    int lastInk = -1;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t packed = file.Byte(offset + size_t(x / 8) * cellHeight + y);
            const bool ink = (packed >> (7 - x % 8)) & 1;
            cell[size_t(y) * width + x] = ink;
            if (ink) {
                firstInk = std::min(firstInk, y);
                lastInk = y;
            }
        }
    }

    Glyph glyph{};
    glyph.advance = *a + *b + *c;
    glyph.left = *a;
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
    for (size_t i = offset; i < file.size(); ++i) {
        if (file.Byte(i) == 0)
            return name;
        if (name.size() == LF_FACESIZE - 1)
            return std::nullopt;
        name += char(file.Byte(i));
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<MappedFont> ReadRasterFont(const uint8_t* data, size_t size)
{
    const Bytes file(data, data ? size : 0);
    if (!file.Has(0, fnt::kHeaderSize) || file.Word(fnt::kVersion) != fnt::kVersion3)
        return nullptr;
    const uint32_t flags = file.Dword(fnt::kFlags);
    if ((file.Word(fnt::kType) & 1) || !(flags & fnt::kFlagAbcProportional) || !(flags & fnt::kFlag1Color))
        return nullptr;

    const int cellHeight = file.Word(fnt::kPixHeight);
    const int ascent = file.Word(fnt::kAscent);
    const int internalLeading = file.Word(fnt::kInternalLeading);
    const int first = file.Byte(fnt::kFirstChar);
    const int last = file.Byte(fnt::kLastChar);
    const int defaultChar = first + file.Byte(fnt::kDefaultChar);
    if (cellHeight < 1 || cellHeight > 255 || ascent > cellHeight || internalLeading >= cellHeight)
        return nullptr;
    if (first > last || defaultChar > last)
        return nullptr;
    const size_t entries = size_t(last - first + 2);
    if (!file.Has(fnt::kHeaderSize, entries * fnt::kEntrySize))
        return nullptr;
    const std::optional<std::string> face = ReadFaceName(file, file.Dword(fnt::kFace));
    if (!face)
        return nullptr;

    std::array<Glyph, 256> glyphs;
    for (int c = first; c <= last; ++c) {
        std::optional<Glyph> glyph =
            ReadGlyph(file, fnt::kHeaderSize + size_t(c - first) * fnt::kEntrySize, cellHeight);
        if (!glyph)
            return nullptr;
        glyphs[size_t(c)] = std::move(*glyph);
    }
    for (int c = 0; c < 256; ++c) {
        if (c < first || c > last)
            glyphs[size_t(c)] = glyphs[size_t(defaultChar)];
    }

    FontMetrics metrics{};
    metrics.height = cellHeight;
    metrics.ascent = ascent;
    metrics.descent = cellHeight - ascent;
    metrics.internalLeading = internalLeading;
    metrics.externalLeading = file.Word(fnt::kExternalLeading);
    metrics.aveCharWidth = file.Word(fnt::kAvgWidth);
    metrics.maxCharWidth = file.Word(fnt::kMaxWidth);
    metrics.weight = file.Word(fnt::kWeight);
    return std::make_unique<MappedFont>(*face, metrics, std::move(glyphs));
}

}  // namespace platform
