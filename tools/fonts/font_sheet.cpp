/*
 * Draws faces into one 8-bit gray pixel buffer and saves it as a PNG. The sheet's size is added up
 * from the faces' metrics before anything is drawn, then a second pass walks down the page with
 * the same steps: title, grid at actual size, grid enlarged. All drawing ends in one clipped
 * rectangle fill, so later fills cover earlier ones and order matters.
 */
#include "font_sheet.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fontgen {
namespace {

constexpr int kColumns = 16;
constexpr int kFirst = 0x20;
// (256 - 32) / 16 = 14 rows, with no remainder, so the grid ends exactly at 0xFF.
constexpr int kRows = (256 - kFirst) / kColumns;
constexpr int kLarge = 4;
constexpr int kMargin = 8;

enum Shade : uint8_t { kInk = 0, kPaper = 255, kFrame = 192, kBackground = 224 };

class Sheet {
public:
    Sheet(int width, int height)
        : width_(width), height_(height), pixels_(size_t(width) * height, kBackground)
    {}

    void Fill(int x, int y, int w, int h, Shade shade)
    {
        // Clipping both ends keeps the index inside the buffer, so ink with a negative offset or a
        // title wider than the sheet is cut off, not written out of bounds.
        for (int py = std::max(0, y); py < std::min(height_, y + h); ++py)
            for (int px = std::max(0, x); px < std::min(width_, x + w); ++px)
                pixels_[size_t(py) * width_ + px] = shade;
    }

    // The glyph's cell, its advance wide, on paper, each pixel scale x scale.
    void Glyph(const platform::Glyph& g, int cellHeight, int x, int y, int scale)
    {
        // Paper goes down first, since it would otherwise wipe out the ink.
        Fill(x, y, g.advance * scale, cellHeight * scale, kPaper);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.bits[size_t(gy) * g.width + gx])
                    Fill(x + (g.left + gx) * scale, y + (g.top + gy) * scale, scale, scale, kInk);
    }

    void Text(const MappedFont& font, const std::string& text, int x, int y)
    {
        for (unsigned char c : text) {
            const platform::Glyph& g = font.GlyphFor(c);
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (g.bits[size_t(gy) * g.width + gx])
                        Fill(x + g.left + gx, y + g.top + gy, 1, 1, kInk);
            x += g.advance;
        }
    }

    bool WritePng(const std::string& path) const
    {
        // The deleter closes the file on every return path, including the one taken after a libpng
        // error.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        if (!file)
            return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            png_destroy_write_struct(&png, nullptr);
            return false;
        }
        // libpng reports an error by jumping back here, which skips destructors. Create no object
        // that owns something between this point and the end of the writing.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_init_io(png, file.get());
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height_; ++y)
            png_write_row(png, pixels_.data() + size_t(y) * width_);
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        // Buffered bytes may fail to reach the disk only now; the deleter's fclose would lose that
        // result.
        return std::fflush(file.get()) == 0;
    }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// The pitch of a face's grid: its widest glyph and its cell, with a frame.
int Pitch(const MappedFont& font)
{
    return font.Metrics().maxCharWidth + 2;
}

int Line(const MappedFont& font)
{
    return font.Metrics().height + 2;
}

void DrawGrid(Sheet& sheet, const MappedFont& font, int x, int y, int scale)
{
    const int cell = font.Metrics().height;
    for (int i = 0; i < kRows * kColumns; ++i) {
        const int gx = x + (i % kColumns) * Pitch(font) * scale;
        const int gy = y + (i / kColumns) * Line(font) * scale;
        const platform::Glyph& g = font.GlyphFor(static_cast<unsigned char>(kFirst + i));
        // The frame is one scaled pixel wider than the glyph's cell on each side. The glyph's
        // paper then covers the middle, leaving the border visible.
        sheet.Fill(gx, gy, (g.advance + 2) * scale, (cell + 2) * scale, kFrame);
        sheet.Glyph(g, cell, gx + scale, gy + scale, scale);
    }
}

}  // namespace

bool WriteFontSheet(const std::vector<SheetFace>& faces, const MappedFont& lettering, const std::string& path)
{
    const int titleHeight = lettering.Metrics().height + kMargin;
    int width = 0, height = kMargin;
    for (const SheetFace& face : faces) {
        // The enlarged grid is the wider of the two, so it alone sets the width: a widest advance
        // of 12 gives 16 * (12 + 2) * 4 = 896 pixels, before the side margins.
        width = std::max(width, kColumns * Pitch(*face.font) * kLarge);
        // Must equal what the drawing loop below adds to y for one face: the title, the grid at 1
        // and at 4 times its size, and a margin after each grid.
        height += titleHeight + kRows * Line(*face.font) * (1 + kLarge) + 2 * kMargin;
    }
    Sheet sheet(width + 2 * kMargin, height);
    int y = kMargin;
    for (const SheetFace& face : faces) {
        sheet.Text(lettering, face.title, kMargin, y);
        y += titleHeight;
        DrawGrid(sheet, *face.font, kMargin, y, 1);
        y += kRows * Line(*face.font) + kMargin;
        DrawGrid(sheet, *face.font, kMargin, y, kLarge);
        y += kRows * Line(*face.font) * kLarge + kMargin;
    }
    return sheet.WritePng(path);
}

}  // namespace fontgen
