// The platform's raster fonts: which faces are drawn, from which source
// file of resources/fonts, into which font file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyph_source.h"

namespace fontgen {

// The 13-pixel face of the program's text (the platform makes it bold for
// labels and dialogs) and the 16-pixel bold system font.
inline constexpr const char* kRegularSource = "quilvar_sans_13.txt";
inline constexpr const char* kSystemSource = "quilvar_sans_16_bold.txt";

struct FontFileBytes {
    std::string name;  // file name in resources/fonts
    std::vector<uint8_t> bytes;
};

// The face drawn in the source file at `path`; its font is null, with
// `error` set to "PATH:LINE: what is wrong", when it cannot be read.
GlyphSource LoadGlyphSource(const std::string& path, std::string* error);

// Every font file of the set, made from the sources in `folder`. Empty, with
// `error` set, when a source cannot be read.
std::vector<FontFileBytes> MakeFontSet(const std::string& folder, std::string* error);

}  // namespace fontgen
