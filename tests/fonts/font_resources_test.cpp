// The raster font files bound into the platform, and the reader of their layout.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/font_resources.h"
#include "platform/gdi/raster_font.h"
#include "platform/gdi/raster_font_layout.h"

namespace platform {
namespace {

// True for the bytes that Windows-1252 gives a visible character or a space: the control codes
// below 0x20, 0x7F and the five codes the page leaves undefined are out.
bool Printable(int byte)
{
    const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    return byte >= 0x20 && byte != 0x7F && !undefined;
}

TEST(FontResources, EveryPrintableCharacterHasAWidthAndABitmapInsideTheCell)
{
    // With no fonts at all the loop below would run zero times and pass, so an empty set has to
    // fail here.
    ASSERT_FALSE(FontResources().empty());
    for (const FontResource& resource : FontResources()) {
        SCOPED_TRACE(resource.name);
        const auto font = ReadRasterFont(resource.data, resource.size);
        const std::optional<FontFace> face = ReadRasterFontFace(resource.data, resource.size);
        // Both results are dereferenced below, so a failed read must end the test here.
        ASSERT_TRUE(font && face);
        EXPECT_EQ(font->Family(), "Quilvar Sans");
        // The two readers parse the same bytes separately; the fields they share have to agree.
        EXPECT_EQ(face->name, font->Family());
        EXPECT_EQ(face->metrics.height, font->Metrics().height);
        EXPECT_EQ(face->metrics.internalLeading, font->Metrics().internalLeading);
        EXPECT_EQ(face->metrics.weight, font->Metrics().weight);
        const FontMetrics& m = font->Metrics();
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_TRUE(m.weight == FW_NORMAL || m.weight == FW_BOLD);

        int printable = 0;
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(byte);
            const Glyph& g = font->GlyphFor(static_cast<unsigned char>(byte));
            ASSERT_EQ(g.bits.size(), size_t(g.width) * size_t(g.height));
            ASSERT_GE(g.top, 0);
            ASSERT_LE(g.top + g.height, m.height);
            ASSERT_GE(g.advance, 0);
            ASSERT_LE(g.advance, m.maxCharWidth);
            // Ink may lean a pixel out of the advance, as hinted glyphs do, no more.
            if (g.width > 0) {
                // With an advance of 6, a glyph with left -1 may be at most 8 wide: -1 + 8 = 7 = 6
                // + 1.
                ASSERT_GE(g.left, -1);
                ASSERT_LE(g.left + g.width, g.advance + 1);
            }
            if (Printable(byte)) {
                ++printable;
                EXPECT_GT(g.advance, 0);
                const bool blank = byte == ' ' || byte == 0xA0;
                EXPECT_EQ(g.height > 0, !blank) << "ink in every printable character but the spaces";
            }
        }
        // 256 bytes less 32 control codes, 0x7F and 5 undefined codes.
        EXPECT_EQ(printable, 218);
    }
}

// A copy of a font file to break one field of.
struct Corruption {
    const char* what;
    // Edits the copy in place and may also shrink it. Some cases capture the entry offsets of the
    // test by reference, so they must not outlive it.
    std::function<void(std::vector<uint8_t>&)> apply;
};

// Low byte first: 0x0200 is stored as 00 02. There is no bounds check, so at + 1 must lie inside
// the file.
void PutWord(std::vector<uint8_t>& file, size_t at, int value)
{
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

// Low word first: 0x00630000 is stored as 00 00 63 00.
void PutDword(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    PutWord(file, at, int(value & 0xFFFF));
    PutWord(file, at + 2, int(value >> 16));
}

TEST(RasterFontReader, RejectsEveryMalformedFileWithoutReadingPastIt)
{
    const FontResource& resource = FontResources()[0];
    const std::vector<uint8_t> good(resource.data, resource.data + resource.size);
    // The untouched file must read well, or the rejections below would prove nothing about the
    // field each case breaks.
    ASSERT_TRUE(ReadRasterFont(good.data(), good.size()));
    // Indexing the table by the byte itself holds only while the first character of the font is 0.
    const size_t firstEntry = fnt::kHeaderSize + 'A' * fnt::kEntrySize;
    const size_t lastEntry = fnt::kHeaderSize + 0xFF * fnt::kEntrySize;

    // A, B and C hold whole pixels in their upper 16 bits: 0x00630000 is 99, 0x00008000 a half,
    // 0xFF9C0000 is -100. The face name is taken to end the file, so popping or overwriting the
    // last byte costs it its NUL.
    const Corruption cases[] = {
        {"no bytes", [](auto& f) { f.clear(); }},
        {"cut in the header", [](auto& f) { f.resize(fnt::kHeaderSize - 1); }},
        {"cut in the glyph table", [](auto& f) { f.resize(fnt::kHeaderSize + 100 * fnt::kEntrySize); }},
        {"cut in the face name", [](auto& f) { f.pop_back(); }},
        {"version 2", [](auto& f) { PutWord(f, fnt::kVersion, 0x0200); }},
        {"a vector font", [](auto& f) { PutWord(f, fnt::kType, 1); }},
        {"no ABC entries", [](auto& f) { PutDword(f, fnt::kFlags, fnt::kFlag1Color | 0x0002); }},
        {"colour bits", [](auto& f) { PutDword(f, fnt::kFlags, fnt::kFlagAbcProportional | 0x0020); }},
        {"no cell", [](auto& f) { PutWord(f, fnt::kPixHeight, 0); }},
        {"a cell taller than the file", [](auto& f) { PutWord(f, fnt::kPixHeight, 255); }},
        {"a huge cell", [](auto& f) { PutWord(f, fnt::kPixHeight, 0xFFFF); }},
        {"ascent below the cell", [](auto& f) { PutWord(f, fnt::kAscent, 200); }},
        {"last before first", [](auto& f) { f[fnt::kFirstChar] = 0x41, f[fnt::kLastChar] = 0x40; }},
        {"default past last", [](auto& f) { f[fnt::kLastChar] = 0x40, f[fnt::kDefaultChar] = 0x50; }},
        {"face name past the end", [](auto& f) { PutDword(f, fnt::kFace, 0xFFFFFFF0); }},
        {"face name without its NUL", [](auto& f) { f.back() = 'x'; }},
        {"bits past the end", [&](auto& f) { PutDword(f, firstEntry + fnt::kEntryOffset, 0xFFFFFFFF); }},
        {"a glyph wider than the bits left",
         [&](auto& f) {
             // Width and B change together, both to 200, so that the glyph is not refused merely
             // for a B unlike its width.
             PutWord(f, lastEntry + fnt::kEntryWidth, 200);
             PutDword(f, lastEntry + fnt::kEntryB, 200 << 16);
         }},
        {"B unlike the width", [&](auto& f) { PutDword(f, firstEntry + fnt::kEntryB, 0x00630000); }},
        {"a fraction of a pixel", [&](auto& f) { PutDword(f, firstEntry + fnt::kEntryA, 0x00008000); }},
        {"a bearing of a million pixels",
         [&](auto& f) { PutDword(f, firstEntry + fnt::kEntryA, 0x7FFF0000); }},
        {"a negative advance", [&](auto& f) { PutDword(f, firstEntry + fnt::kEntryC, 0xFF9C0000); }},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good bytes, so faults don't add up. A shrunk vector keeps its
        // old capacity, which would hide a read past its end; hence the second copy below.
        std::vector<uint8_t> bad = good;
        c.apply(bad);
        // A copy of exactly the bad bytes, so that the sanitizer sees any read past them.
        std::vector<uint8_t> exact(bad.begin(), bad.end());
        EXPECT_FALSE(ReadRasterFont(exact.data(), exact.size()));
        EXPECT_FALSE(ReadRasterFontFace(exact.data(), exact.size()));
    }
    // A null pointer is refused even when the size claims there are bytes.
    EXPECT_FALSE(ReadRasterFont(nullptr, 100));
    EXPECT_FALSE(ReadRasterFontFace(nullptr, 100));
}

TEST(RasterFontReader, BytesOutsideTheCharacterRangeShowTheDefaultCharacter)
{
    const FontResource& resource = FontResources()[0];
    std::vector<uint8_t> file(resource.data, resource.data + resource.size);
    // The range narrowed to the capitals, with 'Q' as the default character.
    file[fnt::kFirstChar] = 'A';
    file[fnt::kLastChar] = 'Z';
    // The default character is stored as an offset from the first one, so 'Q' becomes 16. The
    // bitmaps stay where they are in the file; only the table entries move.
    file[fnt::kDefaultChar] = 'Q' - 'A';
    // The table now starts with the entry of 'A': move the entries down.
    std::memmove(file.data() + fnt::kHeaderSize, file.data() + fnt::kHeaderSize + 'A' * fnt::kEntrySize,
                 27 * fnt::kEntrySize);
    const auto narrowed = ReadRasterFont(file.data(), file.size());
    const auto whole = ReadRasterFont(resource.data, resource.size);
    ASSERT_TRUE(narrowed && whole);
    // The first, a middle and the last letter, to show a table index that is off by one.
    for (unsigned char byte : {'A', 'M', 'Z'})
        EXPECT_EQ(narrowed->GlyphFor(byte).bits, whole->GlyphFor(byte).bits) << byte;
    // '@' and '[' are the direct neighbours of 'A' and 'Z'; 0 and 0xFF are the ends of the byte
    // range.
    for (unsigned char byte : {'a', '@', '[', '\0', '\xFF'}) {
        EXPECT_EQ(narrowed->GlyphFor(byte).bits, whole->GlyphFor('Q').bits) << int(byte);
        EXPECT_EQ(narrowed->GlyphFor(byte).advance, whole->GlyphFor('Q').advance) << int(byte);
    }
}

}  // namespace
}  // namespace platform
