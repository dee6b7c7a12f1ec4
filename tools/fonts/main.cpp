// quilvar-fonts FOLDER [SHEET.png]: makes the platform's raster fonts in
// FOLDER (resources/fonts in the source tree) from the faces drawn in its
// source files, and a picture of every glyph as SHEET.png (docs/fonts.png).
// Run by hand after a change to a source; the files it writes are committed.
#include <cstdio>
#include <fstream>
#include <string>

#include "font_set.h"
#include "font_sheet.h"
#include "platform/gdi/simulated_bold.h"

namespace {

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "quilvar-fonts: %s\n", problem.c_str());
    return 1;
}

bool WriteSheet(const std::string& folder, const std::string& path, std::string* error)
{
    const fontgen::GlyphSource regular =
        fontgen::LoadGlyphSource(folder + "/" + fontgen::kRegularSource, error);
    const fontgen::GlyphSource system =
        fontgen::LoadGlyphSource(folder + "/" + fontgen::kSystemSource, error);
    if (!regular.font || !system.font)
        return false;
    const auto bold = platform::SimulateBold(*regular.font, FW_BOLD);
    const std::vector<fontgen::SheetFace> faces = {
        {"Quilvar Sans, 13 pixels", regular.font.get()},
        {"Quilvar Sans, 13 pixels, made bold by the platform", bold.get()},
        {"Quilvar Sans, 16 pixels, bold: the system font", system.font.get()},
    };
    if (!fontgen::WriteFontSheet(faces, *regular.font, path)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quilvar-fonts FOLDER [SHEET.png]\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::string error;
    const std::vector<fontgen::FontFileBytes> files = fontgen::MakeFontSet(folder, &error);
    if (files.empty())
        return Fail(error);
    for (const fontgen::FontFileBytes& file : files) {
        const std::string path = folder + "/" + file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
        if (!out.flush())
            return Fail("cannot write " + path);
        std::printf("%s\n", path.c_str());
    }
    if (argc == 3) {
        if (!WriteSheet(folder, argv[2], &error))
            return Fail(error);
        std::printf("%s\n", argv[2]);
    }
    return 0;
}
