// A font of plain boxes that needs no font file: the last resort when no
// face can be loaded, so text still takes its place on the screen.
#pragma once

#include <memory>

#include "platform/gdi/font_mapper.h"

namespace platform {

std::unique_ptr<MappedFont> MakeBoxFont(int cellHeight, bool bold);

}  // namespace platform
