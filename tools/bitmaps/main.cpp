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
#include <vector>

#include "artwork.h"
#include "contact_sheet.h"

namespace {

const char kUsage[] =
    "usage: quilvar-bitmaps RESOURCE-DIR [SHEET.png]\n"
    "Draws every picture of the program and writes them as BMP files into the\n"
    "existing folder RESOURCE-DIR, and a contact sheet of them all as SHEET.png\n"
    "(by default quilvar-bitmaps.png in the build folder).\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

// Returns 2 for a wrong command line, while main returns 1 when drawing or writing fails.
int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "quilvar-bitmaps: %s (see quilvar-bitmaps --help)\n", problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> operands;
    // Arguments are taken in order, so --help after an unknown option is not reached.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quilvar-bitmaps %s\n", QUILVAR_VERSION);
            return 0;
        }
        // Also turns away a lone "-". A path that starts with a dash can be given as "./-name".
        if (!arg.empty() && arg[0] == '-')
            return UsageError("unknown option " + arg);
        operands.push_back(arg);
    }
    if (operands.empty())
        return UsageError("no resource folder given");
    if (operands.size() > 2)
        return UsageError("a resource folder and a sheet at most; also given " + operands[2]);
    std::filesystem::path dir = operands[0];
    // With an error code the check does not throw; a folder that is missing or cannot be examined
    // counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        return UsageError("the resource folder " + operands[0] + " is not a folder");
    std::string sheet = operands.size() == 2 ? operands[1] : QUILVAR_BITMAPS_SHEET;
    try {
        // Everything is drawn before the first file is opened, so a missing font stops the run
        // with the folder unchanged.
        std::vector<art::Artwork> all = art::DrawAllArtwork();
        for (const art::Artwork& a : all) {
            // Binary mode keeps line-end bytes in the image data from being translated on systems
            // that do so.
            std::ofstream out(dir / a.file, std::ios::binary | std::ios::trunc);
            out << art::EncodeArtwork(a);
            // Flushing forces buffered bytes out while an error can still be reported. The test
            // also catches a failed open or write, since the stream stays in its failed state.
            if (!out.flush()) {
                std::fprintf(stderr, "quilvar-bitmaps: cannot write %s\n", (dir / a.file).c_str());
                // Files written before this one stay in the folder.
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
        // Errors thrown while drawing, such as a font that cannot be opened, end up here as one
        // message.
        std::fprintf(stderr, "quilvar-bitmaps: %s\n", e.what());
        return 1;
    }
    return 0;
}
