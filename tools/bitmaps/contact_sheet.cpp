/*
 * Lays all pictures out on one sheet at double size, each under its name, and saves the sheet as a
 * PNG. A first pass only computes positions, because the sheet's height must be known before it
 * can be created; a second pass draws at those positions, matched by index. The result is false
 * when the file can't be opened or libpng reports an error.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <png.h>

#include "fonts.h"

namespace art {

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 16;
constexpr Colour kBackground = Teal;

bool WritePng(const Picture& sheet, const std::string& path)
{
    // The deleter closes the file on every way out, including the error returns below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // `info` is null when either of the two structures could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so that a jump back from a libpng error does not skip its construction
    // or destruction.
    std::vector<png_byte> row(static_cast<size_t>(sheet.Width()) * 3);
    // libpng errors in the calls below jump back here with a non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, sheet.Width(), sheet.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            // The sheet stores palette indices, and each is expanded to three bytes: pixel 2 fills
            // bytes 6 to 8 of the row.
            const Rgb& c = kPalette[sheet.At(x, y)];
            row[x * 3] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct Placement {
    int x, y;
};

}  // namespace

bool WriteContactSheet(const std::vector<Artwork>& artwork, const std::string& path)
{
    // Shelf packing: left to right, a new row when the next picture does not fit.
    std::vector<Placement> places;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const Artwork& a : artwork) {
        // A 100 x 20 picture takes 200 x 56: twice its size plus the 16 label rows.
        int w = a.picture.Width() * 2, h = a.picture.Height() * 2 + kLabelHeight;
        // The second condition keeps a picture wider than the sheet from opening a new row when it
        // is already at the start of one.
        if (x + w + kMargin > kSheetWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        places.push_back({x, y});
        // Narrow pictures still advance by 90 plus the margin, which leaves room for their names.
        x += std::max(w, 90) + kMargin;
        rowHeight = std::max(rowHeight, h);
    }

    // `y` is still the top of the last row, so that row's height is added here. An empty list
    // gives a sheet of 24 rows, margins only.
    Picture sheet(kSheetWidth, y + rowHeight + kMargin, kBackground);
    const Lettering& font = CaptionFont();
    for (size_t i = 0; i < artwork.size(); ++i) {
        const Artwork& a = artwork[i];
        const Placement& at = places[i];
        font.Draw(&sheet, at.x, at.y + font.Ascent(), a.name, White);
        for (int py = 0; py < a.picture.Height(); ++py)
            for (int px = 0; px < a.picture.Width(); ++px) {
                // The mask runs row by row. The empty test must come first, since bitmaps have no
                // entries to index.
                bool clear =
                    !a.transparent.empty() && a.transparent[static_cast<size_t>(py) * a.picture.Width() + px];
                // Skipped pixels let the sheet's background show through.
                if (clear)
                    continue;
                // Each pixel becomes a 2 x 2 block below the label: px 3 starts at at.x + 6.
                sheet.Fill(at.x + px * 2, at.y + kLabelHeight + py * 2, at.x + px * 2 + 2,
                           at.y + kLabelHeight + py * 2 + 2, a.picture.At(px, py));
            }
    }
    return WritePng(sheet, path);
}

}  // namespace art
