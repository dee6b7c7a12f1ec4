// The state of one device context: where it draws and with what.
#pragma once

#include "platform/gdi.h"
#include "platform/gdi/painted_content.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace platform::gdi {

struct DeviceContext {
    Surface* surface = nullptr;  // the pixels drawn on
    POINT origin{0, 0};          // surface position of logical (0,0)
    Region clip;                 // surface coordinates
    bool memory = false;         // a memory context, which holds a bitmap
    HBITMAP bitmap = 0;          // memory contexts: the selected bitmap

    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};  // current position, logical
    int rop2 = R2_COPYPEN;
    // Where the texts and named pictures drawn through it are noted: the
    // window's, for a context on a window; none for a memory context.
    PaintedContent* painted = nullptr;
};

// The context behind a handle, or null when the handle names none.
DeviceContext* FindDC(HDC hdc);

// A new context with the default objects selected. A memory context starts
// on the shared 1 x 1 monochrome bitmap; for any other the caller sets the
// surface, origin and clip.
HDC NewDC(bool memory);

// Releases a context and what it holds; the objects themselves stay.
void FreeDC(HDC hdc);

}  // namespace platform::gdi
