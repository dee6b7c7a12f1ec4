// Every picture of the program, drawn, with the file it is kept in.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace art {

struct Artwork {
    std::string name;  // the resource name
    std::string file;  // under resources/
    Picture picture;
    std::vector<bool> transparent;  // the icon's mask, one entry per pixel; empty for bitmaps
};

std::vector<Artwork> DrawAllArtwork();

// The file's bytes: a 4-bit BMP, or the icon for an artwork with a mask.
std::string EncodeArtwork(const Artwork& artwork);

}  // namespace art
