// The platform's raster fonts: which sizes and weights are made, from which
// installed face, under which name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// The face the fonts are rendered from, and the name they carry instead:
// the source face's licence keeps its name for the original.
inline constexpr const char* kSourceFamily = "Liberation Sans";
inline constexpr const char* kFaceName = "Quilvar Sans";

struct FontFileBytes {
    std::string name;  // file name in resources/fonts
    std::vector<uint8_t> bytes;
};

// Every font of the set, rendered monochrome and hinted with FreeType at
// the cell heights the program and its platform ask for: 12 (the program's
// text), 13 (the 8-point dialog font) and 16 (the system font of message
// boxes), each regular and bold. Empty, with `error` set, when the source
// face is not installed or cannot be rendered.
std::vector<FontFileBytes> RenderFontSet(std::string* error);

}  // namespace fontgen
