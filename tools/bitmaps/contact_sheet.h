// One PNG showing every picture at twice its size under its name, for review.
#pragma once

#include <string>
#include <vector>

#include "artwork.h"

namespace art {

// Returns false if the file cannot be written.
bool WriteContactSheet(const std::vector<Artwork>& artwork, const std::string& path);

}  // namespace art
