// The host: where the platform's pixels and input meet the outside world.
// USER calls out to the host installed with UseHost; the concrete hosts
// (platform/hosts/) build on this interface and nothing here knows them.
#pragma once

#include "surface.h"
#include "types.h"

namespace platform {

// Every call has a default, and a Host with none overridden is what runs when
// no host is installed: windows are drawn but shown nowhere, message boxes
// are shown as the platform's own windows, and a message loop that would
// wait for input stops the program.
class Host {
public:
    virtual ~Host() = default;

    // Answers a message box itself and returns the button pressed, or 0 to
    // have the platform show the box as a window of its own.
    virtual int ShowMessageBox(HWND /*owner*/, LPCSTR /*text*/, LPCSTR /*caption*/, UINT /*style*/)
    {
        return 0;
    }

    // The screen, and the part of it a maximised window covers, in the
    // platform's pixels.
    virtual POINT ScreenSize() { return POINT{640, 480}; }
    virtual RECT MaximizedArea()
    {
        POINT size = ScreenSize();
        return RECT{0, 0, size.x, size.y};
    }

    // Life of a top-level window. The rectangle is its client area on the
    // screen; the host draws any frame and caption around it.
    virtual void WindowCreated(HWND, const RECT& /*client*/) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowShown(HWND, bool /*visible*/) {}
    virtual void WindowPlaced(HWND, const RECT& /*client*/, bool /*maximized*/) {}
    virtual void WindowRetitled(HWND, LPCSTR /*windows1252Caption*/) {}
    // The window is to come in front of the others (a modal window whose
    // disabled owner was clicked).
    virtual void WindowRaised(HWND) {}

    // New pixels of a top-level window's client area are ready to be shown.
    virtual void Present(HWND, const Surface&) {}

    // Called when a message loop has nothing left to do: blocks until at least
    // one input event has been handed to the platform, or until the next
    // timer is due after `milliseconds` (kForever when no timer runs). A host
    // that has no input to give stops the program, since the loop could
    // never end.
    static constexpr DWORD kForever = 0xFFFFFFFF;
    virtual void WaitForInput(DWORD milliseconds);
};

// The host in use: the one last installed, or the plain Host above when
// none is (UseHost(nullptr) uninstalls). Programs install the host they run
// on: the desktop, headless or console host.
Host& CurrentHost();
void UseHost(Host* host);

}  // namespace platform
