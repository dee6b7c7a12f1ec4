// quilvar-icons OUTDIR DRAWING...: writes the program's icon for desktop
// menus as OUTDIR/NxN/apps/quilvar.png: at 32, 64, 128 and 256 pixels each
// pixel of the 32 x 32 icon a whole square, transparent where its mask says;
// at the sizes between, which no whole factor reaches, each DRAWING, a square
// of characters drawn pixel by pixel in the same colours.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/win16.h"
#include "resources/quilvar_resources.h"

namespace {

const int kFactors[] = {1, 2, 4, 8};

bool WritePng(const std::vector<png_byte>& rgba, int width, int height, const std::string& path)
{
    png_image image;
    // The simplified libpng interface needs the structure cleared and its version set before the
    // call; the fields not assigned below must stay zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, the second, a row stride, means rows lie
    // packed without gaps, so rgba must hold exactly width * height * 4 bytes.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool WriteScaled(const platform::Surface& colour, const std::vector<uint8_t>& mask, int factor,
                 const std::string& path)
{
    const int width = colour.width * factor, height = colour.height * factor;
    std::vector<png_byte> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division sends each block of factor by factor output pixels to one source
            // pixel. With a 32-pixel width and factor 4, output x 9, y 5 reads column 2 of row 1,
            // which is index 34.
            size_t from = static_cast<size_t>(y / factor) * colour.width + x / factor;
            COLORREF c = colour.pixels[from];
            // A mask shorter than the picture leaves the pixels beyond its end opaque.
            bool transparent = from < mask.size() && mask[from] != 0;
            png_byte* to = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            to[0] = GetRValue(c);
            to[1] = GetGValue(c);
            to[2] = GetBValue(c);
            to[3] = transparent ? 0 : 255;
        }
    }
    return WritePng(rgba, width, height, path);
}

// The colours of a drawing, those of the 32 x 32 icon: '.' shows through.
bool DrawingColour(char c, COLORREF* colour)
{
    switch (c) {
    case 'B':
        *colour = RGB(0, 0, 255);
        return true;
    case 'N':
        *colour = RGB(0, 0, 128);
        return true;
    case 'W':
        *colour = RGB(255, 255, 255);
        return true;
    // The caller's colour stays untouched for an unknown character, and ReadDrawing gives up on
    // the file.
    default:
        return false;
    }
}

// Reads a drawing: as many rows as each has characters. Its size, or 0 with
// the problem told.
int ReadDrawing(const std::string& path, std::vector<png_byte>* rgba)
{
    // A file that cannot be opened yields no rows, just like an empty one, so both end at the size
    // check after the loops.
    std::ifstream in(path);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);)
        rows.push_back(row);
    const int size = static_cast<int>(rows.size());
    // Starting from zeros makes each pixel transparent, which is why '.' can simply be skipped
    // below.
    rgba->assign(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        // The row count fixes the side of the square, and each line must match it exactly. A
        // trailing space or a carriage return counts as a character and fails the drawing.
        if (static_cast<int>(rows[y].size()) != size) {
            std::fprintf(stderr, "quilvar-icons: %s:%d: %zu pixels in a drawing of %d rows\n", path.c_str(),
                         y + 1, rows[y].size(), size);
            return 0;
        }
        for (int x = 0; x < size; ++x) {
            COLORREF c = 0;
            png_byte* to = &(*rgba)[(static_cast<size_t>(y) * size + x) * 4];
            if (rows[y][x] == '.')
                continue;
            if (!DrawingColour(rows[y][x], &c)) {
                std::fprintf(stderr, "quilvar-icons: %s:%d: '%c' is no colour of the icon\n", path.c_str(),
                             y + 1, rows[y][x]);
                return 0;
            }
            to[0] = GetRValue(c);
            to[1] = GetGValue(c);
            to[2] = GetBValue(c);
            to[3] = 255;
        }
    }
    if (size == 0)
        std::fprintf(stderr, "quilvar-icons: %s is empty or cannot be read\n", path.c_str());
    return size;
}

std::filesystem::path IconPath(const std::string& outDir, int size)
{
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path folder = std::filesystem::path(outDir) / name / "apps";
    // A folder that cannot be created is not reported here; the write into it then fails, and main
    // reports that with the path.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder / "quilvar.png";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: quilvar-icons OUTDIR DRAWING...\n", stderr);
        return 2;
    }
    // The resources have to be installed before LoadIcon can find the icon among them.
    InstallQuilvarResources();
    platform::Surface colour;
    std::vector<uint8_t> mask;
    if (!platform::IconImage(LoadIcon(1, "ICO"), &colour, &mask) || colour.width <= 0) {
        std::fputs("quilvar-icons: the program has no icon\n", stderr);
        return 1;
    }
    // The scaled sizes are written before the drawings, so a drawing whose side equals one of
    // them, such as 64 rows, replaces that file.
    for (int factor : kFactors) {
        std::filesystem::path path = IconPath(argv[1], colour.width * factor);
        if (!WriteScaled(colour, mask, factor, path.string())) {
            std::fprintf(stderr, "quilvar-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (int i = 2; i < argc; ++i) {
        std::vector<png_byte> rgba;
        int size = ReadDrawing(argv[i], &rgba);
        // ReadDrawing has already told the problem. The files written so far stay in OUTDIR.
        if (size == 0)
            return 1;
        std::filesystem::path path = IconPath(argv[1], size);
        if (!WritePng(rgba, size, size, path.string())) {
            std::fprintf(stderr, "quilvar-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
