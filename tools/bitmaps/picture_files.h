// Encodes pictures as the files committed under resources/: 4-bit BMPs and a
// one-image 16-colour icon. The output depends on the pixels alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace art {

std::string EncodeBmp(const Picture& picture);

// `transparent` has one entry per pixel, true where the icon shows through;
// those pixels are stored black with their mask bit set.
std::string EncodeIco(const Picture& picture, const std::vector<bool>& transparent);

}  // namespace art
