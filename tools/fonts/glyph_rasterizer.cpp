#include "glyph_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/kernel/windows1252.h"

namespace fontgen {
namespace {

class FreeTypeFace {
public:
    explicit FreeTypeFace(const FontFile& file)
    {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Face(library_, file.path.c_str(), file.index, &face_) != 0)
            face_ = nullptr;
    }
    ~FreeTypeFace()
    {
        if (face_)
            FT_Done_Face(face_);
        if (library_)
            FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The face's vertical extent in font units. A broken font's values are
// brought within reach of its em, so that cells stay a few ems tall.
struct DesignMetrics {
    long em;
    long ascender;
    long descender;  // positive, below the baseline
    long lineGap;
};

DesignMetrics DesignMetricsOf(FT_Face face)
{
    DesignMetrics m{};
    m.em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    m.ascender = std::clamp(long(face->ascender), m.em / 2, 2 * m.em);
    m.descender = std::clamp(-long(face->descender), 0L, m.em);
    m.lineGap = std::clamp(long(face->height) - m.ascender - m.descender, 0L, m.em);
    return m;
}

// The cell that the face's ascender and descender need at `ppem`.
int CellHeightAt(const DesignMetrics& m, int ppem)
{
    return int((ppem * (m.ascender + m.descender) + m.em - 1) / m.em);
}

// The largest em size whose cell fits in `cellHeight`, at least 1.
int EmHeightForCell(const DesignMetrics& m, int cellHeight)
{
    int ppem = 1;
    while (ppem < cellHeight && CellHeightAt(m, ppem + 1) <= cellHeight)
        ++ppem;
    return ppem;
}

int Scaled(const DesignMetrics& m, long units, int ppem)
{
    return int(std::lround(double(units) * ppem / m.em));
}

bool InkAt(const FT_Bitmap& bitmap, int x, int y)
{
    const int stride = std::abs(bitmap.pitch);
    const int row = bitmap.pitch >= 0 ? y : int(bitmap.rows) - 1 - y;
    const unsigned char* line = bitmap.buffer + ptrdiff_t(row) * stride;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        return (line[x >> 3] >> (7 - (x & 7))) & 1;
    case FT_PIXEL_MODE_GRAY:
        return line[x] >= 128;
    default:
        return false;
    }
}

// Thickens every stroke one pixel to the right and widens the advance by one,
// the way bold is made from a face that is too thin for it.
void Embolden(Glyph* glyph)
{
    if (glyph->width > 0) {
        const int width = glyph->width + 1;
        std::vector<uint8_t> bits(size_t(width) * glyph->height, 0);
        for (int y = 0; y < glyph->height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool here = x < glyph->width && glyph->bits[size_t(y) * glyph->width + x];
                const bool left = x > 0 && glyph->bits[size_t(y) * glyph->width + x - 1];
                bits[size_t(y) * width + x] = here || left;
            }
        }
        glyph->width = width;
        glyph->bits = std::move(bits);
    }
    if (glyph->advance > 0)
        ++glyph->advance;
}

// Renders one glyph with its rows clipped to the cell. False when FreeType
// cannot load or render it.
bool RenderGlyph(FT_Face face, FT_UInt index, int ascent, int cellHeight, Glyph* glyph)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const int top = ascent - slot->bitmap_top;
    const int firstRow = std::max(0, -top);
    const int endRow = std::min(int(bitmap.rows), cellHeight - top);

    glyph->advance = std::max(0, int((slot->advance.x + 32) >> 6));
    glyph->left = slot->bitmap_left;
    glyph->top = top + firstRow;
    glyph->width = endRow > firstRow ? int(bitmap.width) : 0;
    glyph->height = glyph->width > 0 ? endRow - firstRow : 0;
    glyph->bits.assign(size_t(glyph->width) * glyph->height, 0);
    for (int y = 0; y < glyph->height; ++y) {
        for (int x = 0; x < glyph->width; ++x) {
            glyph->bits[size_t(y) * glyph->width + x] = InkAt(bitmap, x, firstRow + y);
        }
    }
    return true;
}

// The widest run of ink across the middle row of a glyph: the stem width
// of a letter such as 'l'.
int StemWidth(const Glyph& glyph)
{
    if (glyph.height == 0)
        return 0;
    const int y = glyph.height / 2;
    int widest = 0;
    int run = 0;
    for (int x = 0; x < glyph.width; ++x) {
        run = glyph.bits[size_t(y) * glyph.width + x] ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

// The mean advance of the small letters, the width a line of ordinary text
// spends per character.
int AverageWidth(const std::array<Glyph, 256>& glyphs)
{
    int total = 0;
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        total += glyphs[c].advance;
    return (total + 13) / 26;
}

}  // namespace

uint32_t Windows1252ToUnicode(unsigned char byte)
{
    // The code page's own characters in 0x80 to 0x9F all lie above the C1
    // controls, which stand for the bytes it leaves undefined.
    const char32_t codePoint = platform::Windows1252CodePoint(byte);
    return codePoint >= 0x80 && codePoint <= 0x9F ? 0 : codePoint;
}

std::unique_ptr<MappedFont> RasterizeFont(const FontFile& file, FontSize size, bool bold)
{
    FreeTypeFace holder(file);
    FT_Face face = holder.get();
    if (!face || !FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        return nullptr;
    }

    const DesignMetrics design = DesignMetricsOf(face);
    const int ppem = size.emHeight > 0 ? size.emHeight : EmHeightForCell(design, size.cellHeight);
    const int cell = size.cellHeight > 0 ? size.cellHeight : CellHeightAt(design, ppem);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem)) != 0)
        return nullptr;

    FontMetrics metrics{};
    metrics.height = cell;
    metrics.descent = std::clamp(Scaled(design, design.descender, ppem), 0, cell - 1);
    metrics.ascent = cell - metrics.descent;
    metrics.internalLeading = std::max(0, cell - ppem);
    metrics.externalLeading = Scaled(design, design.lineGap, ppem);
    metrics.weight = bold ? FW_BOLD : FW_NORMAL;

    Glyph fallback{};
    if (!RenderGlyph(face, 0, metrics.ascent, cell, &fallback))
        return nullptr;

    std::array<Glyph, 256> glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const uint32_t codePoint = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        const FT_UInt index = codePoint ? FT_Get_Char_Index(face, codePoint) : 0;
        Glyph& glyph = glyphs[size_t(byte)];
        if (index == 0 || !RenderGlyph(face, index, metrics.ascent, cell, &glyph))
            glyph = fallback;
    }

    // At small sizes hinting can snap a bold face's stems to one pixel, and
    // bold then looks like regular; those stems are thickened too.
    if (file.embolden || (bold && StemWidth(glyphs['l']) < 2)) {
        for (Glyph& glyph : glyphs)
            Embolden(&glyph);
    }
    for (const Glyph& glyph : glyphs)
        metrics.maxCharWidth = std::max(metrics.maxCharWidth, glyph.advance);
    metrics.aveCharWidth = AverageWidth(glyphs);
    return std::make_unique<MappedFont>(file.family, metrics, std::move(glyphs));
}

}  // namespace fontgen
