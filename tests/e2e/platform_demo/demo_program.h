// A small program written against the Win16-style layer: one maximised
// window that paints a band, a line and a caption, marks each click, shows
// the keys typed and ends from its close box. It reports what it handles on
// standard output, one line each.
#pragma once

#include "platform/win16.h"

// The main window, once created.
extern HWND demoWindow;

// Registers the class, creates and shows the window and runs the message
// loop; returns the quit code.
int RunDemo();
