// Golden pictures: a window's pixels compared with a committed PNG, pixel for
// pixel. A mismatch fails with the number of pixels that differ and writes
// what was drawn and a difference picture into build/golden-diff/. With
// QUILVAR_UPDATE_GOLDEN=1 in the environment the committed picture is
// rewritten from what was drawn instead, to change it on purpose.
#pragma once

#include <string>

#include "platform/surface.h"

// Reads an 8-bit RGB or RGBA PNG; false when the file is missing or not one.
bool ReadPng(const std::string& path, platform::Surface* picture);

// Expects `drawn` to equal the golden picture at `golden`, a path inside the
// source tree ("docs/bases.png").
void ExpectGolden(const platform::Surface& drawn, const std::string& golden);
