// quilvar-bitmaps: draws every picture of the program and writes its files.
//
//   quilvar-bitmaps RESOURCE-DIR [SHEET.png]
//
// The files are the same byte for byte on every run; the contact sheet goes
// to the build folder unless another path is given.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "artwork.h"
#include "contact_sheet.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quilvar-bitmaps RESOURCE-DIR [SHEET.png]\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::string sheet = argc == 3 ? argv[2] : QUILVAR_BITMAPS_SHEET;
    try {
        std::vector<art::Artwork> all = art::DrawAllArtwork();
        for (const art::Artwork& a : all) {
            std::ofstream out(dir / a.file, std::ios::binary | std::ios::trunc);
            out << art::EncodeArtwork(a);
            if (!out.flush()) {
                std::fprintf(stderr, "quilvar-bitmaps: cannot write %s\n", (dir / a.file).c_str());
                return 1;
            }
        }
        if (!art::WriteContactSheet(all, sheet)) {
            std::fprintf(stderr, "quilvar-bitmaps: cannot write %s\n", sheet.c_str());
            return 1;
        }
        std::printf("wrote %zu pictures to %s and the contact sheet %s\n", all.size(), dir.c_str(),
                    sheet.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quilvar-bitmaps: %s\n", e.what());
        return 1;
    }
    return 0;
}
