// HeadlessHost::WritePng: a surface as an 8-bit RGB PNG, through libpng.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/hosts/headless/headless_host.h"

namespace platform {

// Converts the surface row by row into one reused buffer and hands each row to libpng. An empty
// surface is refused before the file is opened, so an existing file is not truncated.
bool HeadlessHost::WritePng(const Surface& surface, const std::string& path)
{
    if (surface.width <= 0 || surface.height <= 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    std::vector<png_byte> row(static_cast<size_t>(surface.width) * 3);
    // A libpng error jumps back here with a nonzero value, skipping to the cleanup with ok still
    // false. The row buffer is built before this point, so the jump does not bypass its
    // destructor.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, surface.width, surface.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                COLORREF c = surface.At(x, y);
                row[x * 3] = GetRValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetBValue(c);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // The close comes first so it happens even after a failure; it can also report buffered data
    // that could not be written.
    return std::fclose(file) == 0 && ok;
}

}  // namespace platform
