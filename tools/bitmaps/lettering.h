// Text for the pictures, drawn with the program's own raster faces
// (tools/fonts reads them from resources/fonts), in one colour, each pixel
// of a glyph drawn as a square of `scale` pixels for the large letters.
#pragma once

#include <string>

#include "picture.h"
#include "platform/gdi/font_mapper.h"

namespace art {

// Ink bounds relative to the pen on the baseline; right and bottom exclusive.
struct TextBox {
    int left, top, right, bottom;
};

class Lettering {
public:
    // `font` must outlive the lettering.
    explicit Lettering(const platform::MappedFont& font, int scale = 1) : font_(font), scale_(scale) {}

    // Texts are Windows-1252 bytes.
    TextBox Measure(const std::string& text) const;
    int Ascent() const;  // baseline below the top of the line

    // Draws with the pen starting at (x, baseline).
    void Draw(Picture* picture, int x, int baseline, const std::string& text, Colour c) const;
    // Places the ink centred on `centreX`, or ending just before `right`.
    void DrawCentred(Picture* picture, int centreX, int baseline, const std::string& text, Colour c) const;
    void DrawRight(Picture* picture, int right, int baseline, const std::string& text, Colour c) const;

private:
    const platform::MappedFont& font_;
    int scale_;
};

}  // namespace art
