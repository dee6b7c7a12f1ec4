// Text for the pictures: an installed sans-serif face found through fontconfig,
// rendered by FreeType in one colour without anti-aliasing.
#pragma once

#include <memory>
#include <string>

#include "picture.h"

namespace art {

// Ink bounds relative to the pen on the baseline; right and bottom exclusive.
struct TextBox {
    int left, top, right, bottom;
};

class Lettering {
public:
    // `pattern` is a fontconfig pattern such as "Liberation Sans:bold".
    // Throws std::runtime_error if no face matches or it cannot be opened.
    Lettering(const std::string& pattern, int pixelSize);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // Texts are Windows-1252 bytes.
    TextBox Measure(const std::string& text) const;
    int Ascent() const;  // baseline below the top of the line

    // Draws with the pen starting at (x, baseline).
    void Draw(Picture* picture, int x, int baseline, const std::string& text, Colour c) const;
    // Places the ink centred on `centreX`, or ending just before `right`.
    void DrawCentred(Picture* picture, int centreX, int baseline, const std::string& text, Colour c) const;
    void DrawRight(Picture* picture, int right, int baseline, const std::string& text, Colour c) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace art
