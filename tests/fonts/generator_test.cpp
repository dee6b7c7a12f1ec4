// The font generator still renders exactly the committed font files, and
// the platform binds in every file it renders.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "font_set.h"
#include "glyph_rasterizer.h"
#include "platform/gdi/font_resources.h"

namespace {

// A file that cannot be opened gives an empty vector, so a missing font shows up as a difference
// and not as an exception.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontGenerator, ReproducesTheCommittedFilesByteForByte)
{
    std::string error;
    const std::vector<fontgen::FontFileBytes> files = fontgen::RenderFontSet(&error);
    // An empty set means that rendering failed; stopping here reports the reason and keeps the
    // loop from passing with nothing compared.
    ASSERT_FALSE(files.empty()) << error;
    for (const fontgen::FontFileBytes& file : files) {
        // Compared with == inside EXPECT_TRUE, so that a difference prints the message and not two
        // dumps of bytes.
        EXPECT_TRUE(ReadFile(std::string(QUILVAR_SOURCE_DIR) + "/resources/fonts/" + file.name) == file.bytes)
            << file.name << " differs from what the generator renders; run quilvar-fonts resources/fonts "
            << "and compare the screens";
    }
}

TEST(FontGenerator, ThePlatformBindsInEveryFileOfTheSet)
{
    std::string error;
    // Sets make the order of the files irrelevant, and comparing them for equality catches both a
    // rendered file that is not bound and a bound one that is no longer rendered.
    std::set<std::string> rendered, bound;
    for (const fontgen::FontFileBytes& file : fontgen::RenderFontSet(&error))
        rendered.insert(file.name);
    for (const platform::FontResource& resource : platform::FontResources())
        bound.insert(resource.name);
    EXPECT_EQ(bound, rendered);
}

TEST(FontGenerator, BytesAreRenderedAsTheirWindows1252CodePoints)
{
    // Bytes from 0xA0 up equal their code points, while those from 0x80 to 0x9F mostly do not:
    // 0x80 is U+20AC. A result of 0 stands for no character, which is why byte 0x00 and the
    // undefined bytes share it.
    const struct {
        unsigned char byte;
        uint32_t codePoint;
    } cases[] = {
        {'A', 'A'},     {0xE9, 0xE9},   {0xE7, 0xE7},   {0xE3, 0xE3},   {0xA0, 0xA0},
        {0xFF, 0xFF},   {0x80, 0x20AC}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x92, 0x2019},
        {0x96, 0x2013}, {0x9C, 0x0153}, {0x9F, 0x0178}, {0x81, 0},      {0x8D, 0},
        {0x8F, 0},      {0x90, 0},      {0x9D, 0},      {0x00, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fontgen::Windows1252ToUnicode(c.byte), c.codePoint) << "byte " << int(c.byte);
    }
}

}  // namespace
