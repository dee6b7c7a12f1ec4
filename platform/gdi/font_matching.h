// Finds installed font files for a requested face through fontconfig.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct FontFile {
    std::string family;
    std::string path;
    int index;      // face index inside the file
    bool embolden;  // bold was asked for but the face has no bold weight
};

// Scalable fonts for `face`, best match first. A face that is not installed
// is replaced by Liberation Sans, then DejaVu Sans, then any sans-serif
// face. Empty when fontconfig knows no scalable font at all.
std::vector<FontFile> MatchFontFiles(const std::string& face, bool bold);

}  // namespace platform
