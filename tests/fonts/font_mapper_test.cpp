/*
 * Checks which font MapFont picks for a LOGFONT and what the glyphs of that font hold. The tests
 * build requests with Font and judge the result by its metrics, by its glyph pixels, or by its
 * address, since requests that resolve to one font must return the same object. Small helpers turn
 * glyphs into numbers that can be compared without fixing exact shapes. References from MapFont
 * are kept across later calls, so a mapped font has to stay where it is while others are mapped.
 * The last test leaves the mapper out and builds box fonts directly.
 */
#include "platform/gdi/font_mapper.h"

#include <gtest/gtest.h>

#include "platform/gdi/box_font.h"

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

TEST(ProgramFonts, NormalAndBoldTwelvePixelFontsKeepTheLayoutMetrics)
{
    // Both references are in use at once below, so mapping the bold font must not disturb the
    // normal one.
    const MappedFont& normal = MapFont(Font(12));
    const MappedFont& bold = MapFont(Font(12, FW_BOLD));

    for (const MappedFont* font : {&normal, &bold}) {
        const FontMetrics& m = font->Metrics();
        EXPECT_EQ(m.height, 12);
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_GE(m.descent, 2) << "descenders need rows below the baseline";
        EXPECT_GE(m.internalLeading, 1) << "accents on capitals need rows above the em";
        EXPECT_GE(m.maxCharWidth, m.aveCharWidth);
        EXPECT_EQ(font->Family(), "Quilvar Sans");
    }
    EXPECT_GE(normal.Metrics().aveCharWidth, 4);
    EXPECT_LE(normal.Metrics().aveCharWidth, 6);
    EXPECT_EQ(normal.Metrics().weight, FW_NORMAL);
    EXPECT_EQ(bold.Metrics().weight, FW_BOLD);
    EXPECT_GE(bold.Metrics().aveCharWidth, normal.Metrics().aveCharWidth);

    // The widest label of the databases screen fits its 255-pixel pane in
    // bold, and a long header name leaves room for the selection at x = 400.
    const char* label = "Respons\xE1vel pela Informa\xE7\xE3o";
    EXPECT_GE(TextWidth(bold, label), TextWidth(normal, label));
    EXPECT_LT(TextWidth(bold, label), 255);
    // The room is 105 pixels, from x = 120 to x = 225.
    EXPECT_LE(TextWidth(normal, "TODOS OS TEMAS"), 225 - 120);
}

TEST(ProgramFonts, BoldStemsAreThickerThanRegular)
{
    const Glyph& regular = MapFont(Font(12)).GlyphFor('l');
    const Glyph& bold = MapFont(Font(12, FW_BOLD)).GlyphFor('l');
    // The stem of a regular 'l' is the whole bitmap, one column wide, so the glyph's width
    // measures the stem.
    EXPECT_EQ(regular.width, 1);
    EXPECT_GE(bold.width, 2);
    EXPECT_GT(InkCount(bold), InkCount(regular));
}

// The fonts have cells of 12, 13 and 16 pixels, whose ems are 10, 11 and 14.
TEST(FontSizes, ARequestGetsTheNearestSizeThatExists)
{
    struct Case {
        int lfHeight;
        int cell;  // of the font it gets
    };
    // Positive heights are matched with the cells: 14 is 1 from 13 and 2 from 16, so it gets 13,
    // while 15 gets 16. Negative ones are matched with the ems: -12 is 1 from em 11 and 3 from...
    const Case cases[] = {
        {12, 12},    {13, 13},  {16, 16},  {0, 12},  // the default cell
        {14, 13},    {15, 16},  {8, 12},   {1, 12},      {24, 16},
        {32767, 16}, {-10, 12}, {-11, 13}, {-14, 16},  // ems
        {-12, 13},   {-13, 16}, {-8, 12},  {-32768, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lfHeight);
        const FontMetrics& m = MapFont(Font(c.lfHeight)).Metrics();
        EXPECT_EQ(m.height, c.cell);
        EXPECT_EQ(m.ascent + m.descent, m.height);
    }
}

TEST(FontSizes, EightPointDialogFontIsATallerCellThanTheProgramFont)
{
    // An em of 11 belongs to the 13-pixel cell.
    const FontMetrics& dialog = MapFont(Font(-11)).Metrics();
    EXPECT_EQ(dialog.height, 13);
    EXPECT_GE(dialog.aveCharWidth, MapFont(Font(12)).Metrics().aveCharWidth);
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
    // The tests compare addresses, not metrics: two requests are the same only if they reach one
    // MappedFont.
    const MappedFont& first = MapFont(Font(12));
    EXPECT_EQ(&MapFont(Font(12)), &first);
    EXPECT_EQ(&MapFont(Font(0)), &first) << "0 is the default 12-pixel cell";
    EXPECT_EQ(&MapFont(Font(12, 0, "quilvar SANS")), &first) << "face names ignore case";
    EXPECT_EQ(&MapFont(Font(12, FW_NORMAL)), &first);
    // 600 is 100 from bold and 200 from normal, so it shares the bold font.
    EXPECT_EQ(&MapFont(Font(12, FW_BOLD)), &MapFont(Font(12, 600)));

    EXPECT_NE(&MapFont(Font(12, FW_BOLD)), &first);
    EXPECT_NE(&MapFont(Font(13)), &first);
    // An em of 12 is nearest to em 11, which is the 13-pixel cell and not the 12-pixel one.
    EXPECT_NE(&MapFont(Font(-12)), &first);

    // Bytes after the face name's NUL are not part of the name.
    LOGFONT noisy = Font(12);
    // The default name has 13 characters, so the 8 bytes go to positions 14 to 21, inside the
    // field and past the NUL.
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
