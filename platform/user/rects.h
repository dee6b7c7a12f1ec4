// Rectangle arithmetic by value, for the geometry of windows.
#pragma once

#include "platform/user.h"

namespace platform {

inline RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r;
    IntersectRect(&r, &a, &b);
    return r;
}

inline RECT Offset(RECT r, int dx, int dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

inline bool IsEmpty(const RECT& r)
{
    return IsRectEmpty(&r) != FALSE;
}

}  // namespace platform
