#include "platform/gdi/font_mapper.h"

#include <gtest/gtest.h>

#include "platform/gdi/box_font.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// A positive height asks for a cell, a negative one for an em, and 0 for the default cell; a
// weight of 0 maps to the same font as FW_NORMAL. The default face name is not the family the
// tests get back, so these requests also pass through the choice of a substitute.
LOGFONT Font(int height, int weight = 0, const char* face = "MS Sans Serif")
{
    LOGFONT lf{};
    lf.lfHeight = int16_t(height);
    lf.lfWeight = int16_t(weight);
    // strncpy fills the rest of the field with NULs, but writes none when the name has LF_FACESIZE
    // characters or more.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

int TextWidth(const MappedFont& font, const char* text)
{
    int width = 0;
    // The cast matters where char is signed: 0xE1 would otherwise be negative and not name the
    // glyph of that byte.
    for (const char* c = text; *c; ++c)
        width += font.GlyphFor(static_cast<unsigned char>(*c)).advance;
    return width;
}

// The bitmap has one byte a pixel, 0 or 1, so the sum of the bytes is the number of inked pixels.
int InkCount(const Glyph& glyph)
{
    int ink = 0;
    for (uint8_t bit : glyph.bits)
        ink += bit;
    return ink;
}

// The topmost cell row that holds ink, or the cell height for none.
int TopInkRow(const Glyph& glyph, int cellHeight)
{
    // Bitmap row 0 lies at cell row glyph.top, so rows of different glyphs compare only after top
    // is added: ink in row 1 of a glyph with top 3 is in cell row 4.
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.bits[size_t(y) * glyph.width + x])
                return glyph.top + y;
        }
    }
    // One past the last cell row, so a glyph without ink ranks below any glyph that has some.
    return cellHeight;
}

// Placement counts as well as the pixels: the same bitmap with another advance or offset is
// another glyph.
bool SameGlyph(const Glyph& a, const Glyph& b)
{
    return a.advance == b.advance && a.left == b.left && a.top == b.top && a.width == b.width &&
           a.height == b.height && a.bits == b.bits;
}

// What each request of the program and its platform gets: the 12-pixel
// "MS Sans Serif" and the 8-point dialog font the 13-pixel face, their bold
// made from it; the system font the 16-pixel bold face.
TEST(ProgramFonts, EachRequestGetsTheFaceAndMetricsOfTheSystemOfTheTime)
{
    const struct {
        const char* what;
        LOGFONT request;
        FontMetrics expected;  // height, ascent, descent, leadings, widths, weight, overhang
    } cases[] = {
        {"text", Font(12), {13, 11, 2, 2, 0, 5, 11, FW_NORMAL, 0}},
        {"labels", Font(12, FW_BOLD), {13, 11, 2, 2, 0, 6, 12, FW_BOLD, 1}},
        {"dialogs", Font(-11, FW_BOLD), {13, 11, 2, 2, 0, 6, 12, FW_BOLD, 1}},
        {"system", Font(16, FW_BOLD, "System"), {16, 13, 3, 3, 0, 7, 14, FW_BOLD, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MappedFont& font = MapFont(c.request);
        const FontMetrics& m = font.Metrics();
        const FontMetrics& e = c.expected;
        EXPECT_EQ(font.Family(), "Quilvar Sans");
        EXPECT_EQ(m.height, e.height);
        EXPECT_EQ(m.ascent, e.ascent);
        EXPECT_EQ(m.descent, e.descent);
        EXPECT_EQ(m.internalLeading, e.internalLeading);
        EXPECT_EQ(m.externalLeading, e.externalLeading);
        EXPECT_EQ(m.aveCharWidth, e.aveCharWidth);
        EXPECT_EQ(m.maxCharWidth, e.maxCharWidth);
        EXPECT_EQ(m.weight, e.weight);
        EXPECT_EQ(m.overhang, e.overhang);
    }

    // The widest label of the databases screen fits its 255-pixel pane in
    // bold, and a long header name leaves room for the selection at x = 400.
    const char* label = "Respons\xE1vel pela Informa\xE7\xE3o";
    EXPECT_LT(TextWidth(MapFont(Font(12, FW_BOLD)), label), 255);
    EXPECT_LE(TextWidth(MapFont(Font(12)), "TODOS OS TEMAS"), 225 - 120);
}

// Bold of the 13-pixel face, which has no bold design: each glyph drawn a
// second time one pixel to the right, each advance one pixel wider.
TEST(SimulatedBold, EveryGlyphIsTheRegularOrTheRegularShiftedByOne)
{
    const MappedFont& regular = MapFont(Font(12));
    const MappedFont& bold = MapFont(Font(12, FW_BOLD));
    auto inkAt = [](const Glyph& g, int x, int y) {  // cell coordinates from the pen
        const int gx = x - g.left, gy = y - g.top;
        return gx >= 0 && gx < g.width && gy >= 0 && gy < g.height && g.bits[size_t(gy) * g.width + gx];
    };
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const Glyph& r = regular.GlyphFor(static_cast<unsigned char>(c));
        const Glyph& b = bold.GlyphFor(static_cast<unsigned char>(c));
        ASSERT_EQ(b.advance, r.advance + 1);
        for (int y = 0; y < regular.Metrics().height; ++y) {
            for (int x = -1; x <= r.advance + 1; ++x)
                ASSERT_EQ(inkAt(b, x, y), inkAt(r, x, y) || inkAt(r, x - 1, y)) << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(TextWidth(bold, "Tipo de Acesso"), TextWidth(regular, "Tipo de Acesso") + 14);
}

TEST(ProgramFonts, TheRegularFaceHasOnePixelStems)
{
    const MappedFont& font = MapFont(Font(12));
    for (unsigned char c : {'l', 'I', 'i', '|'}) {
        const Glyph& g = font.GlyphFor(c);
        int widest = 0;
        for (int y = 0; y < g.height; ++y) {
            int run = 0;
            for (int x = 0; x < g.width; ++x) {
                run = g.bits[size_t(y) * g.width + x] ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        EXPECT_EQ(widest, 1) << c;
    }
}

// The fonts have cells of 13 and 16 pixels, whose ems are 11 and 13.
TEST(FontSizes, ARequestGetsTheNearestSizeThatExists)
{
    struct Case {
        int lfHeight;
        int cell;  // of the font it gets
    };
    const Case cases[] = {
        {12, 13},    {13, 13},  {16, 16},  {0, 13},  // the default cell
        {14, 13},    {15, 16},  {8, 13},   {1, 13},      {24, 16},
        {32767, 16}, {-10, 13}, {-11, 13}, {-13, 16},  // ems
        {-12, 13},   {-14, 16}, {-8, 13},  {-32768, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lfHeight);
        const FontMetrics& m = MapFont(Font(c.lfHeight)).Metrics();
        EXPECT_EQ(m.height, c.cell);
        EXPECT_EQ(m.ascent + m.descent, m.height);
    }
}

TEST(Glyphs, LettersDigitsAndAccentsHaveInkAndSpacesHaveNone)
{
    const MappedFont& font = MapFont(Font(12));
    for (int c : {0x41, 0x67, 0x30, 0x39, 0xE9, 0xE7, 0xE3, 0xC3, 0x80}) {  // A g 0 9 é ç ã Ã €
        SCOPED_TRACE(c);
        EXPECT_GT(InkCount(font.GlyphFor(static_cast<unsigned char>(c))), 0);
    }
    EXPECT_EQ(InkCount(font.GlyphFor(' ')), 0);
    EXPECT_GT(font.GlyphFor(' ').advance, 0);

    // An accent sits above its letter's top and within the cell.
    const int cell = font.Metrics().height;
    // Rows count downwards, so the smaller row is the higher one.
    EXPECT_LT(TopInkRow(font.GlyphFor(0xE9), cell), TopInkRow(font.GlyphFor('e'), cell));
    EXPECT_LT(TopInkRow(font.GlyphFor(0xC3), cell), TopInkRow(font.GlyphFor('A'), cell));
}

TEST(Windows1252, GlyphsArePickedThroughTheCodePage)
{
    const MappedFont& font = MapFont(Font(12));
    // 0x81 has no character in Windows-1252, so its glyph serves as the sample of the default
    // glyph for the checks below.
    const Glyph& undefined = font.GlyphFor(0x81);
    EXPECT_GT(InkCount(undefined), 0) << "undefined bytes show the default glyph, not nothing";
    for (int other : {0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_TRUE(SameGlyph(font.GlyphFor(static_cast<unsigned char>(other)), undefined))
            << "byte " << int(other);
    }
    // The euro sign and the right quote are real characters, not the default
    // glyph, and not the Latin-1 control characters of the same bytes.
    EXPECT_FALSE(SameGlyph(font.GlyphFor(0x80), undefined));
    EXPECT_FALSE(SameGlyph(font.GlyphFor(0x92), undefined));
    EXPECT_FALSE(SameGlyph(font.GlyphFor(0xE9), font.GlyphFor('e')));
}

TEST(FontCache, SameRequestGivesTheSameFont)
{
    const MappedFont& first = MapFont(Font(12));
    EXPECT_EQ(&MapFont(Font(12)), &first);
    EXPECT_EQ(&MapFont(Font(0)), &first) << "0 is the default 12-pixel cell";
    EXPECT_EQ(&MapFont(Font(13)), &first) << "12 pixels get the 13-pixel face";
    EXPECT_EQ(&MapFont(Font(12, 0, "quilvar SANS")), &first) << "face names ignore case";
    EXPECT_EQ(&MapFont(Font(12, FW_NORMAL)), &first);
    EXPECT_EQ(&MapFont(Font(12, FW_BOLD)), &MapFont(Font(12, 600)));

    EXPECT_NE(&MapFont(Font(12, FW_BOLD)), &first);
    EXPECT_NE(&MapFont(Font(16)), &first);

    // Bytes after the face name's NUL are not part of the name.
    LOGFONT noisy = Font(12);
    std::memset(noisy.lfFaceName + std::strlen(noisy.lfFaceName) + 1, 'x', 8);
    EXPECT_EQ(&MapFont(noisy), &first);
}

TEST(FontFallback, AFaceWeDoNotHaveGetsTheNearestFace)
{
    const struct {
        LOGFONT request;
        LOGFONT same;
    } cases[] = {
        {Font(12, 0, "No Such Face At All"), Font(12)},
        {Font(16, FW_BOLD, "System"), Font(16, FW_BOLD)},
        {Font(-11, FW_BOLD, "Courier"), Font(13, FW_BOLD)},
        {Font(12, 0, ""), Font(12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.lfFaceName);
        EXPECT_EQ(&MapFont(c.request), &MapFont(c.same));
        EXPECT_EQ(MapFont(c.request).Family(), "Quilvar Sans");
    }

    // A face name that fills the whole field without a NUL is still read.
    LOGFONT unterminated = Font(12);
    // The name has no terminator, so a reader has to stop at LF_FACESIZE; the 'Q's match no face
    // and the nearest font is used.
    std::memset(unterminated.lfFaceName, 'Q', LF_FACESIZE);
    EXPECT_EQ(&MapFont(unterminated), &MapFont(Font(12)));
}

TEST(FontFallback, TheBoxFontKeepsTextVisibleWithoutAnyFontFile)
{
    const auto normal = MakeBoxFont(12, false);
    const auto bold = MakeBoxFont(12, true);
    // An empty family marks the box font, which stands for no real face.
    EXPECT_TRUE(normal->Family().empty());
    EXPECT_EQ(normal->Metrics().height, 12);
    EXPECT_EQ(normal->Metrics().ascent + normal->Metrics().descent, 12);
    EXPECT_GT(InkCount(normal->GlyphFor('A')), 0);
    EXPECT_EQ(InkCount(normal->GlyphFor(' ')), 0);
    EXPECT_GT(normal->GlyphFor(' ').advance, 0);
    EXPECT_GT(bold->Metrics().aveCharWidth, normal->Metrics().aveCharWidth);
    EXPECT_EQ(bold->Metrics().weight, FW_BOLD);
}

}  // namespace
}  // namespace platform
