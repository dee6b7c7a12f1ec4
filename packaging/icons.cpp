// quilvar-icons OUTDIR: writes the program's icon for desktop menus as
// OUTDIR/NxN/apps/quilvar.png at 32, 64, 128 and 256 pixels, each pixel of
// the 32 x 32 icon a whole square, transparent where its mask says.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/win16.h"
#include "resources/quilvar_resources.h"

namespace {

const int kFactors[] = {1, 2, 4, 8};

bool WriteScaled(const platform::Surface& colour, const std::vector<uint8_t>& mask, int factor,
                 const std::string& path)
{
    const int width = colour.width * factor, height = colour.height * factor;
    std::vector<png_byte> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t from = static_cast<size_t>(y / factor) * colour.width + x / factor;
            COLORREF c = colour.pixels[from];
            bool transparent = from < mask.size() && mask[from] != 0;
            png_byte* to = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            to[0] = GetRValue(c);
            to[1] = GetGValue(c);
            to[2] = GetBValue(c);
            to[3] = transparent ? 0 : 255;
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quilvar-icons OUTDIR\n", stderr);
        return 2;
    }
    InstallQuilvarResources();
    platform::Surface colour;
    std::vector<uint8_t> mask;
    if (!platform::IconImage(LoadIcon(1, "ICO"), &colour, &mask) || colour.width <= 0) {
        std::fputs("quilvar-icons: the program has no icon\n", stderr);
        return 1;
    }
    for (int factor : kFactors) {
        std::string size = std::to_string(colour.width * factor);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / (size + "x" + size) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !WriteScaled(colour, mask, factor, (folder / "quilvar.png").string())) {
            std::fprintf(stderr, "quilvar-icons: cannot write %s\n", (folder / "quilvar.png").c_str());
            return 1;
        }
    }
    return 0;
}
