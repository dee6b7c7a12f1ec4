// Finds the installed files of a font family through fontconfig.
#pragma once

#include <string>
#include <vector>

namespace fontgen {

struct FontFile {
    std::string family;
    std::string path;
    int index;      // face index inside the file
    bool embolden;  // bold was asked for but the face has no bold weight
};

// The scalable fonts of `family` in the weight asked for (or the nearest
// weight the family has), best match first. Empty when the family is not
// installed: no other family stands in for it.
std::vector<FontFile> MatchFontFiles(const std::string& family, bool bold);

}  // namespace fontgen
