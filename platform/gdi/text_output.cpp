// Text output through the font mapper: TextOut, ExtTextOut, extents, metrics.
#include <cstring>
#include <string>

#include "platform/gdi/font_mapper.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_ops.h"

using namespace platform::gdi;
using platform::Glyph;
using platform::MappedFont;

namespace {

// Maps the selected font on first use and keeps the result in the Font object, so later calls skip
// MapFont. A handle that finds no Font falls back to the stock system font.
const MappedFont& FontOf(const DeviceContext& dc)
{
    Font* font = Find<Font>(dc.font);
    if (!font)
        font = Find<Font>(StockObject(SYSTEM_FONT));
    if (!font->mapped)
        font->mapped = &platform::MapFont(font->logFont);
    return *font->mapped;
}

// A caller's dx entry replaces the glyph's own advance entirely.
int Advance(const MappedFont& font, const char* text, int i, const int* dx)
{
    return dx ? dx[i] : font.GlyphFor(static_cast<unsigned char>(text[i])).advance;
}

int RunWidth(const MappedFont& font, const char* text, int count, const int* dx)
{
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += Advance(font, text, i, dx);
    return width;
}

// Sets the glyph's ink pixels that fall inside `part` (surface coordinates).
void DrawGlyph(platform::Surface& s, const Glyph& g, int x, int y, const RECT& part, COLORREF color)
{
    // The bits hold one byte per pixel in rows of g.width, so a shorter buffer would be read past
    // its end.
    if (g.width <= 0 || g.height <= 0 || g.bits.size() < static_cast<size_t>(g.width) * g.height)
        return;
    RECT box = Intersection(RECT{x, y, x + g.width, y + g.height}, part);
    for (int py = box.top; py < box.bottom; ++py) {
        const uint8_t* bits = g.bits.data() + static_cast<size_t>(py - y) * g.width;
        COLORREF* row = &s.At(0, py);
        // Without branches: pixels under ink take the colour, the others stay.
        for (int px = box.left; px < box.right; ++px) {
            // Where the glyph's byte is 0 the comparison gives 1, which negates to 0xFFFFFFFF and
            // keeps the pixel; under ink it gives 0 and the colour goes in.
            COLORREF keep = -static_cast<COLORREF>(bits[px - x] == 0);
            row[px] = (row[px] & keep) | (color & ~keep);
        }
    }
}

// Draws a run with its reference point at (x, y), by the context's alignment
// and modes; `bounds`, when given, is a logical rectangle that limits the output.
void DrawRun(DeviceContext& dc, int x, int y, const char* text, int count, const int* dx, const RECT* bounds)
{
    const MappedFont& font = FontOf(dc);
    const platform::FontMetrics& m = font.Metrics();
    int width = RunWidth(font, text, count, dx);
    bool updateCP = dc.textAlign & TA_UPDATECP;
    if (updateCP) {
        x = dc.position.x;
        y = dc.position.y;
    }
    int left = x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is compared in full and tested first;
    // TA_BASELINE (24) and TA_BOTTOM (8) below work alike. With x = 100 and width 31, left becomes
    // 85 when centred and 69 when right-aligned.
    if ((dc.textAlign & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (dc.textAlign & TA_RIGHT)
        left = x - width;
    int top = y;
    if ((dc.textAlign & TA_BASELINE) == TA_BASELINE)
        top = y - m.ascent;
    else if (dc.textAlign & TA_BOTTOM)
        top = y - m.height;
    // The position moves to the run's far edge so that the next run adjoins it; a centred run
    // leaves it where it was.
    if (updateCP && (dc.textAlign & TA_CENTER) != TA_CENTER)
        dc.position.x = dc.textAlign & TA_RIGHT ? x - width : x + width;

    RECT cell = ToSurface(dc, RECT{left, top, left + width, top + m.height});
    RECT limit = bounds ? Intersection(cell, ToSurface(dc, *bounds)) : cell;
    platform::Surface& s = *dc.surface;
    COLORREF ink = DeviceColor(s, dc.textColor);
    COLORREF paper = DeviceColor(s, dc.bkColor);
    int cellTop = cell.top;
    bool shown = false;
    ForEachVisible(dc, limit, [&](const RECT& part) {
        shown = true;
        // FillSurfaceRect leaves dc.painted alone, unlike FillClipped; AddText covers the whole
        // run's box once at the end.
        if (dc.bkMode == OPAQUE)
            FillSurfaceRect(s, part, paper);
        // Every visible part walks the whole run again from the cell's left edge, since glyphs
        // outside the part still move the pen.
        int pen = cell.left;
        for (int i = 0; i < count; ++i) {
            const Glyph& g = font.GlyphFor(static_cast<unsigned char>(text[i]));
            int gx = pen + g.left;
            if (gx < part.right && gx + g.width > part.left)
                DrawGlyph(s, g, gx, cellTop + g.top, part, ink);
            pen += Advance(font, text, i, dx);
        }
        // Underline just below the baseline, strike-out through the middle of
        // the small letters.
        const Font* logical = Find<Font>(dc.font);
        auto rule = [&](int row) {
            RECT line = Intersection(RECT{cell.left, row, cell.right, row + 1}, part);
            if (!IsEmptyRect(line))
                FillSurfaceRect(s, line, ink);
        };
        if (logical && logical->logFont.lfUnderline)
            rule(cellTop + m.ascent + 1);
        // With ascent 13 and internal leading 3 the row is 13 - 10 / 3 = 10 below the cell's top.
        if (logical && logical->logFont.lfStrikeOut)
            rule(cellTop + m.ascent - (m.ascent - m.internalLeading) / 3);
    });
    // Recorded once however many parts were visible, and not at all when the clipping hid
    // everything.
    if (shown && dc.painted != nullptr && count > 0) {
        const Font* logical = Find<Font>(dc.font);
        dc.painted->AddText(limit, std::string(text, static_cast<size_t>(count)),
                            logical != nullptr && logical->logFont.lfWeight > FW_NORMAL);
    }
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->surface || !text || count < 0)
        return FALSE;
    DrawRun(*dc, x, y, text, count, nullptr, nullptr);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, LPINT dx)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->surface || (count > 0 && !text) || count > 0x7FFF)
        return FALSE;
    // The fill must precede the text: afterwards it would paint over the glyphs, and its Cover
    // could drop the run just recorded. It also happens with a count of 0, which draws the
    // rectangle alone.
    if ((options & ETO_OPAQUE) && rect)
        FillClipped(*dc, *rect, dc->bkColor);
    if (count > 0)
        DrawRun(*dc, x, y, text, static_cast<int>(count), dx,
                (options & ETO_CLIPPED) && rect ? rect : nullptr);
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || (count > 0 && !text))
        return 0;
    const MappedFont& font = FontOf(*dc);
    int width = count > 0 ? RunWidth(font, text, count, nullptr) : 0;
    // Width goes in the low word and height in the high word: 40 by 16 gives 0x00100028.
    return static_cast<DWORD>(MAKELONG(width, font.Metrics().height));
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !tm)
        return FALSE;
    // Null when the selected handle finds no Font; the metrics then come from the fallback, and
    // the style fields stay 0 from the memset.
    const Font* font = Find<Font>(dc->font);
    const platform::FontMetrics& m = FontOf(*dc).Metrics();
    std::memset(tm, 0, sizeof *tm);
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = m.externalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    tm->tmWeight = m.weight;
    tm->tmOverhang = m.overhang;
    if (font) {
        tm->tmItalic = font->logFont.lfItalic;
        tm->tmUnderlined = font->logFont.lfUnderline;
        tm->tmStruckOut = font->logFont.lfStrikeOut;
    }
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x81;
    tm->tmBreakChar = 0x20;
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}
