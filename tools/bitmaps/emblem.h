// The operator's emblem: a blue disc crossed by white stripes, with a navy
// monogram over it. Shared by the logo and the window icon.
#pragma once

#include "lettering.h"
#include "picture.h"

namespace art {

// Draws the emblem into the square [left, left + size) x [top, top + size).
// `stripe` and `period` give the stripes' height and spacing in pixels.
void DrawEmblem(Picture* picture, int left, int top, int size, int stripe, int period,
                const Lettering& monogram);

}  // namespace art
