// quilvar-fonts OUTDIR: renders the platform's raster fonts into OUTDIR
// (resources/fonts in the source tree). Run by hand after a change to the
// font set or its source face; the files it writes are committed.
#include <cstdio>
#include <fstream>
#include <string>

#include "font_set.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilvar-fonts OUTDIR\n");
        return 2;
    }
    std::string error;
    const std::vector<fontgen::FontFileBytes> files = fontgen::RenderFontSet(&error);
    if (files.empty()) {
        std::fprintf(stderr, "quilvar-fonts: %s\n", error.c_str());
        return 1;
    }
    for (const fontgen::FontFileBytes& file : files) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "quilvar-fonts: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
