// How a font request finds its raster font: by face name, size and weight.
#pragma once

#include <span>
#include <string>

#include "platform/gdi/font_mapper.h"

namespace platform {

// What a font file tells of itself: enough to choose it by.
struct FontFace {
    std::string name;  // Windows-1252
    FontMetrics metrics;
};

struct FontRequest {
    std::string face;  // Windows-1252; empty for none
    int cellHeight;    // > 0 when the request is a cell height
    int emHeight;      // > 0 when it is a character height (cell minus internal leading)
    int weight;        // FW_NORMAL, FW_BOLD, ...
};

// The index of the font for `request` among `fonts`: the fonts of the face
// of that name (letter case aside), or every font when no face has that
// name; of those the nearest in height, the smaller of two as near; of those
// the nearest in weight, the lighter of two as near. Fonts are never scaled:
// a request between two sizes gets one of them. -1 when `fonts` is empty.
int ChooseFont(std::span<const FontFace> fonts, const FontRequest& request);

}  // namespace platform
