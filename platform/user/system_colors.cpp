// GetSysColor (the default colour scheme) and GetSystemMetrics.
#include "platform/host.h"
#include "platform/user.h"

// Answers queries for system colours from a fixed table and for system metrics from constants,
// except the screen size, which is asked of the current host on each call. Unknown indexes give 0
// in both functions.
COLORREF GetSysColor(int index)
{
    // The position in the table is the colour index, so the entries must stay in the order of the
    // COLOR_ constants.
    static const COLORREF scheme[] = {
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(192, 192, 192),  // COLOR_BACKGROUND
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
        RGB(255, 255, 255),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(255, 255, 255),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    };
    // The 21 entries accept 0 to 20. The 0 returned otherwise is also black, so a caller can't
    // tell it from a black entry.
    if (index < 0 || index >= static_cast<int>(sizeof scheme / sizeof scheme[0]))
        return 0;
    return scheme[index];
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return platform::CurrentHost().ScreenSize().x;
    case SM_CYSCREEN:
        return platform::CurrentHost().ScreenSize().y;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        // Includes the line under the caption: the frame code subtracts SM_CYBORDER and gets a bar
        // of 19 rows.
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        // The frame code adds SM_CXBORDER to this, which makes a thick frame 5 pixels wide.
        return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}
