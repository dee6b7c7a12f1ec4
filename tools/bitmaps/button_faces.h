// Button faces: one set per button, drawn in its four states from a single
// description of what the face shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lettering.h"
#include "picture.h"

namespace art {

struct Box {
    int left, top, right, bottom;  // half-open
};

struct FaceSet {
    std::string prefix;
    int bitmapWidth;
    int shownWidth;  // up to and including the right outline; grey filler follows
    int height;
    bool hasDisabled;
    // Draws the caption or glyph onto a clear layer the size of the face, as
    // the normal face shows it. `pressed` asks for the pressed look of glyphs.
    std::function<void(Picture* layer, bool pressed)> drawContent;
    Box focus;  // where the dotted focus rectangle goes
};

enum class FaceState { Disabled, Focused, Normal, Selected };

// The letter that names the state in a resource name: D, F, N or S.
char StateLetter(FaceState state);

Picture DrawFace(const FaceSet& set, FaceState state);

// The twelve sets of the program, navigation bar first, in bar order.
std::vector<FaceSet> ProgramFaceSets();

}  // namespace art
