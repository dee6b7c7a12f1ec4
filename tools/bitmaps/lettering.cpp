/*
 * Turns Windows-1252 text into single-colour pixels on a Picture. The constructor has fontconfig
 * find a font file and FreeType open it, and Face owns the handles from then on. Measure and Draw
 * walk the bytes with the same pen steps and must stay in agreement, because DrawCentred and
 * DrawRight place text by measuring it first. Each load overwrites the face's one glyph slot, so a
 * glyph has to be used before the next is loaded, and one Lettering cannot serve two threads at
 * once.
 */
#include "lettering.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {

namespace {

// Windows-1252 to Unicode: the bytes 0x80..0x9F differ from Latin-1.
unsigned CodePoint(unsigned char byte)
{
    // Byte 0x80 becomes 0x20AC. The five bytes without a character, such as 0x81, map to
    // themselves, as do all bytes outside this range: 0xE7 stays 0xE7.
    static const unsigned kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

// Looks the pattern up in a configuration of its own, released at once, so
// that the program leaves no fontconfig state behind.
std::string FindFontFile(const std::string& pattern)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    std::string path;
    if (config && wanted) {
        // Both substitutions have to come before the match, which expects a completed pattern.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result;
        // Gives the closest installed font, so another family can stand in for the one named.
        FcPattern* found = FcFontMatch(config, wanted, &result);
        FcChar8* file = nullptr;
        // `file` points into `found`, so the path is copied before the pattern is destroyed.
        if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        if (found)
            FcPatternDestroy(found);
    }
    if (wanted)
        FcPatternDestroy(wanted);
    if (config)
        FcConfigDestroy(config);
    // Thrown only after everything is released, so a failed search leaks nothing.
    if (path.empty())
        throw std::runtime_error("no installed font matches " + pattern);
    return path;
}

}  // namespace

// The handles start as null so that a half-opened font can be destroyed too. The face goes before
// the library that it belongs to.
struct Lettering::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // Loads and renders one character as a 1-bit bitmap.
    FT_GlyphSlot Load(unsigned char byte) const
    {
        // On failure the callers skip the character and leave the pen where it is.
        if (FT_Load_Char(face, CodePoint(byte), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return nullptr;
        return face->glyph;
    }
};

Lettering::Lettering(const std::string& pattern, int pixelSize) : face_(std::make_unique<Face>())
{
    std::string file = FindFontFile(pattern);
    // The calls run in this order and stop at the first failure. If this throws, face_ is already
    // built and frees whatever was opened.
    if (FT_Init_FreeType(&face_->library) != 0 ||
        FT_New_Face(face_->library, file.c_str(), 0, &face_->face) != 0 ||
        FT_Set_Pixel_Sizes(face_->face, 0, pixelSize) != 0)
        throw std::runtime_error("cannot open the font " + file);
}

// Defined here because unique_ptr needs the complete Face to delete it.
Lettering::~Lettering() = default;

int Lettering::Ascent() const
{
    // FreeType gives this in 64ths of a pixel.
    return static_cast<int>(face_->face->size->metrics.ascender >> 6);
}

TextBox Lettering::Measure(const std::string& text) const
{
    // Starts inside out so that the first inked glyph sets all four sides. Spaces only move the
    // pen, and a text with no ink ends as all zeros.
    TextBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int pen = 0;
    for (unsigned char byte : text) {
        FT_GlyphSlot g = face_->Load(byte);
        if (!g)
            continue;
        if (g->bitmap.width > 0 && g->bitmap.rows > 0) {
            box.left = std::min(box.left, pen + g->bitmap_left);
            box.right = std::max(box.right, pen + g->bitmap_left + static_cast<int>(g->bitmap.width));
            // bitmap_top counts upwards from the baseline and pictures count downwards: a top of 8
            // with 10 rows spans -8 to 2.
            box.top = std::min(box.top, -g->bitmap_top);
            box.bottom = std::max(box.bottom, -g->bitmap_top + static_cast<int>(g->bitmap.rows));
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
    if (box.left == INT_MAX)
        box = {0, 0, 0, 0};
    return box;
}

void Lettering::Draw(Picture* picture, int x, int baseline, const std::string& text, Colour c) const
{
    int pen = x;
    for (unsigned char byte : text) {
        FT_GlyphSlot g = face_->Load(byte);
        if (!g)
            continue;
        const FT_Bitmap& bits = g->bitmap;
        for (unsigned row = 0; row < bits.rows; ++row) {
            // Rows are `pitch` bytes apart, padding included. The leftmost pixel is the highest
            // bit, so column 10 is mask 0x20 of byte 1.
            const unsigned char* line = bits.buffer + static_cast<long>(row) * bits.pitch;
            for (unsigned col = 0; col < bits.width; ++col)
                if (line[col / 8] & (0x80 >> (col % 8)))
                    picture->Set(pen + g->bitmap_left + static_cast<int>(col),
                                 baseline - g->bitmap_top + static_cast<int>(row), c);
        }
        pen += static_cast<int>(g->advance.x >> 6);
    }
}

void Lettering::DrawCentred(Picture* picture, int centreX, int baseline, const std::string& text,
                            Colour c) const
{
    TextBox box = Measure(text);
    // Ink from 1 to 30 centred on 95 puts the pen at 95 - 14 - 1 = 80, so the ink covers 81 to
    // 109.
    Draw(picture, centreX - (box.right - box.left) / 2 - box.left, baseline, text, c);
}

void Lettering::DrawRight(Picture* picture, int right, int baseline, const std::string& text, Colour c) const
{
    Draw(picture, right - Measure(text).right, baseline, text, c);
}

}  // namespace art
