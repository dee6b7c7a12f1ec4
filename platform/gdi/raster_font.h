// Reads a raster font file (raster_font_layout.h) into a MappedFont.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdi/font_choice.h"
#include "platform/gdi/font_mapper.h"

namespace platform {

// The font of a file's bytes; null for anything malformed, truncated or
// outside what the layer draws (cells of 1 to 255 rows). Bytes outside the
// file's character range show its default character; every glyph is
// trimmed to the rows that hold ink.
std::unique_ptr<MappedFont> ReadRasterFont(const uint8_t* data, size_t size);

// The face and metrics of the same file, without unpacking its glyphs: set
// exactly when ReadRasterFont would give a font.
std::optional<FontFace> ReadRasterFontFace(const uint8_t* data, size_t size);

}  // namespace platform
