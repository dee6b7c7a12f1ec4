// The one cursor the layer knows: the arrow.
#include "platform/user.h"

namespace {
const HCURSOR kArrow = 1;
HCURSOR currentCursor = kArrow;
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    return (instance == 0 && name == IDC_ARROW) ? kArrow : 0;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}
