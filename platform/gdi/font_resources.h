// The raster font files of resources/fonts, bound into the platform at
// build time (cmake/embed_fonts.cmake writes the table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

struct FontResource {
    const char* name;  // the file's name in resources/fonts
    const uint8_t* data;
    size_t size;
};

std::span<const FontResource> FontResources();

}  // namespace platform
