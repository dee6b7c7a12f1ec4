// What tests see of the drawing objects: how many the program holds.
#pragma once

#include "platform/types.h"

namespace platform {

// Pens, brushes, fonts, bitmaps and device contexts created and not yet
// deleted or released; the stock objects are not counted.
DWORD LiveObjectCount();

}  // namespace platform
