// The icons the system itself provides (IDI_HAND, IDI_QUESTION), drawn once.
#pragma once

#include "platform/gdi.h"

namespace platform::gdi {

// The shared icon of a system icon number, or 0 when it is no system icon.
HICON SystemIcon(int id);

}  // namespace platform::gdi
