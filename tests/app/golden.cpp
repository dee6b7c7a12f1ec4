/*
 * Loads PNG pictures into surfaces and compares a drawn surface with a committed one. ExpectGolden
 * takes one of two paths: in update mode it writes the drawing over the golden file and compares
 * nothing, otherwise it reads the file through ReadPng, checks the sizes, then counts unequal
 * pixels. Both kinds of mismatch leave the drawing on disk, and unequal pixels also a picture
 * built by Difference.
 */
#include "golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/hosts/headless/headless_host.h"

namespace fs = std::filesystem;

bool ReadPng(const std::string& path, platform::Surface* picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between the two read calls, the format makes libpng convert to three bytes a pixel
    // whatever the file holds. Transparent pixels blend onto the zeroed buffer, so onto black.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture->Resize((int)image.width, (int)image.height, 0);
    // Rows are packed without padding, so pixel 2 takes bytes 6, 7 and 8.
    for (size_t i = 0; i < picture->pixels.size(); i++)
        picture->pixels[i] = RGB(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    return true;
}

namespace {

bool Updating()
{
    const char* update = std::getenv("QUILVAR_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// The golden picture faded to light grey, with every pixel that differs red.
platform::Surface Difference(const platform::Surface& golden, const platform::Surface& drawn)
{
    platform::Surface diff;
    diff.Resize(golden.width, golden.height, 0);
    for (int y = 0; y < golden.height; y++)
        for (int x = 0; x < golden.width; x++) {
            COLORREF g = golden.At(x, y);
            // Black gives 160 and white 160 + 765 / 8 = 255, so no faded pixel can be mistaken for
            // red.
            int grey = 160 + (GetRValue(g) + GetGValue(g) + GetBValue(g)) / 8;
            diff.At(x, y) = drawn.At(x, y) == g ? RGB(grey, grey, grey) : RGB(255, 0, 0);
        }
    return diff;
}

}  // namespace

void ExpectGolden(const platform::Surface& drawn, const std::string& golden)
{
    fs::path goldenPath = fs::path(QUILVAR_SOURCE_DIR) / golden;
    // Returning before the read lets update mode create a picture that does not exist yet.
    if (Updating()) {
        ASSERT_TRUE(platform::HeadlessHost::WritePng(drawn, goldenPath.string()))
            << "cannot write " << goldenPath;
        return;
    }
    platform::Surface expected;
    ASSERT_TRUE(ReadPng(goldenPath.string(), &expected)) << "cannot read the golden picture " << goldenPath;
    fs::path out = fs::path(QUILVAR_BINARY_DIR) / "golden-diff";
    std::string stem = goldenPath.stem().string();
    // Sizes come first: the pixel loop below indexes the drawing by the golden picture's count.
    if (expected.width != drawn.width || expected.height != drawn.height) {
        fs::create_directories(out);
        platform::HeadlessHost::WritePng(drawn, (out / (stem + ".png")).string());
        ADD_FAILURE() << golden << " is " << expected.width << "x" << expected.height << ", the drawing "
                      << drawn.width << "x" << drawn.height
                      << "; drawn: " << (out / (stem + ".png")).string();
        return;
    }
    long differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); i++)
        differing += expected.pixels[i] != drawn.pixels[i];
    if (differing == 0)
        return;
    fs::create_directories(out);
    fs::path drawnPath = out / (stem + ".png");
    fs::path diffPath = out / (stem + ".diff.png");
    platform::HeadlessHost::WritePng(drawn, drawnPath.string());
    platform::HeadlessHost::WritePng(Difference(expected, drawn), diffPath.string());
    ADD_FAILURE() << golden << ": " << differing << " pixels differ; drawn: " << drawnPath.string()
                  << ", differences in red: " << diffPath.string()
                  << " (QUILVAR_UPDATE_GOLDEN=1 rewrites the golden picture)";
}
