#include "platform/gdi/font_mapper.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>

#include "platform/gdi/box_font.h"
#include "platform/gdi/font_matching.h"
#include "platform/gdi/glyph_rasterizer.h"

namespace platform {
namespace {

constexpr int kDefaultCellHeight = 12;
// Larger requests are drawn at this size: 256 glyphs of a larger font would
// cost megabytes for no use on a 640 x 480 layout.
constexpr int kLargestSize = 128;

// Code points of the bytes 0x80 to 0x9F; 0 where the code page defines none.
constexpr uint16_t kHighControlRange[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

struct FontKey {
    std::string face;  // lower case: fontconfig ignores the case of family names
    int cellHeight;
    int emHeight;
    bool bold;

    bool operator<(const FontKey& other) const
    {
        return std::tie(face, cellHeight, emHeight, bold) <
               std::tie(other.face, other.cellHeight, other.emHeight, other.bold);
    }
};

void AppendUtf8(std::string* text, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        *text += char(codePoint);
    } else if (codePoint < 0x800) {
        *text += char(0xC0 | (codePoint >> 6));
        *text += char(0x80 | (codePoint & 0x3F));
    } else {
        *text += char(0xE0 | (codePoint >> 12));
        *text += char(0x80 | ((codePoint >> 6) & 0x3F));
        *text += char(0x80 | (codePoint & 0x3F));
    }
}

// The face name in UTF-8 for fontconfig. The name is Windows-1252 and may
// fill all of lfFaceName without a terminating NUL.
std::string FaceNameOf(const LOGFONT& lf)
{
    std::string name;
    for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) {
        const uint32_t codePoint = Windows1252ToUnicode(static_cast<unsigned char>(lf.lfFaceName[i]));
        if (codePoint)
            AppendUtf8(&name, codePoint);
    }
    return name;
}

// ASCII letters only: enough to make "MS Sans Serif" and "ms sans serif" one font.
std::string Lowercase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

FontSize SizeOf(const LOGFONT& lf)
{
    const int height = lf.lfHeight;
    if (height == 0)
        return {kDefaultCellHeight, 0};
    if (height > 0)
        return {std::min(height, kLargestSize), 0};
    return {0, std::min(-height, kLargestSize)};
}

std::unique_ptr<MappedFont> BuildFont(const std::string& face, FontSize size, bool bold)
{
    for (const FontFile& file : MatchFontFiles(face, bold)) {
        if (auto font = RasterizeFont(file, size, bold))
            return font;
    }
    // A cell about a sixth taller than the em, as sans faces have.
    const int cell = size.cellHeight > 0 ? size.cellHeight : size.emHeight + (size.emHeight + 5) / 6;
    return MakeBoxFont(cell, bold);
}

}  // namespace

uint32_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControlRange[byte - 0x80];
    return byte;
}

const MappedFont& MapFont(const LOGFONT& lf)
{
    static std::map<FontKey, std::unique_ptr<MappedFont>> cache;

    const std::string face = FaceNameOf(lf);
    const FontSize size = SizeOf(lf);
    const bool bold = lf.lfWeight >= 600;
    FontKey key{Lowercase(face), size.cellHeight, size.emHeight, bold};

    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(std::move(key), BuildFont(face, size, bold)).first;
    }
    return *found->second;
}

}  // namespace platform
