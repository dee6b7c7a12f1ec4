// The settable state of a device context: colours, modes, alignment, position.
#include "platform/gdi/device_context.h"

using platform::gdi::DeviceContext;
using platform::gdi::FindDC;

namespace {

// Only plain RGB colours are kept; palette flags in the top byte are dropped.
COLORREF PlainColor(COLORREF color)
{
    // For example, 0x02FF8000 is stored as 0x00FF8000.
    return color & 0x00FFFFFF;
}

// Stores the new value and hands back the old one, which is what the setters here return.
template <class T>
T Exchange(T& slot, T value)
{
    T previous = slot;
    slot = value;
    return previous;
}

}  // namespace

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = FindDC(hdc);
    // A refused mode leaves the context as it was. The 0 returned cannot be mistaken for a
    // previous mode, as both valid modes are nonzero.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return Exchange(dc->bkMode, mode);
}

int GetBkMode(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = FindDC(hdc);
    // A result of 0 is ambiguous: it stands for a missing context and also for a previous colour
    // of black.
    return dc ? Exchange(dc->textColor, PlainColor(color)) : 0;
}

COLORREF GetTextColor(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->textColor : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? Exchange(dc->bkColor, PlainColor(color)) : 0;
}

COLORREF GetBkColor(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->bkColor : 0;
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? Exchange(dc->textAlign, align) : 0;
}

UINT GetTextAlign(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->textAlign : 0;
}

int SetROP2(HDC hdc, int mode)
{
    DeviceContext* dc = FindDC(hdc);
    // Valid modes start at 1, so 0 can only mean failure.
    if (!dc || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(dc->rop2, mode);
}

DWORD MoveTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc)
        return 0;
    POINT previous = Exchange(dc->position, POINT{x, y});
    // MAKELONG keeps the low 16 bits of each coordinate: a previous position of (3, 5) returns
    // 0x00050003.
    return static_cast<DWORD>(MAKELONG(previous.x, previous.y));
}
