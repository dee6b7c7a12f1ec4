// The browser host: the platform's screen of 640 x 480 pixels shown in the
// page's canvas, the page's mouse and keyboard events fed to the platform,
// and the message loop suspended while it waits, so that the browser goes on
// running (the JavaScript side is web_host.js). Windows have no window
// manager here: the host stacks them on its screen, draws their frames and
// captions, activates the one clicked, moves a window dragged by its caption
// and closes one whose system-menu box is double-clicked. Escape on the main
// window, where it has no use, gives the keyboard back to the page.
#pragma once

#include <string>

#include "platform/host.h"
#include "platform/hosts/web/web_accessibility.h"
#include "platform/hosts/web/web_screen.h"

namespace platform {

class WebHost : public Host {
public:
    // Installs itself as the current host and starts taking the canvas's
    // events; the destructor stops and puts the previous host back.
    WebHost();
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    int ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return 0; }
    POINT ScreenSize() override { return POINT{screen_.Width(), screen_.Height()}; }
    void WindowCreated(HWND topLevel, const RECT& client) override;
    void WindowDestroyed(HWND topLevel) override;
    void WindowShown(HWND topLevel, bool visible) override;
    void WindowPlaced(HWND, const RECT&, bool) override { changed_ = true; }
    void WindowRetitled(HWND topLevel, LPCSTR caption) override;
    void WindowRaised(HWND topLevel) override;
    void Present(HWND, const Surface&) override { changed_ = true; }
    // Shows what changed (and tells the page's mirror for screen readers
    // what it should say), then gives the browser its turn until an event
    // comes or the time is up.
    void WaitForInput(DWORD milliseconds) override;

    // The place the program shows, in words of Windows-1252 text, and the
    // way to go to one: the page keeps the place in its address. The host
    // tells the page each new place before it waits, and goes to a place
    // the page asks for when the main window is active and has no dialog.
    struct Places {
        std::string (*current)();
        void (*go)(HWND mainWindow, const std::string& place);
    };
    void FollowPlaces(const Places& places) { places_ = places; }

private:
    struct Event;
    void Handle(const Event& event);
    void Press(POINT at, UINT message);
    void Release(POINT at, UINT message);
    void Move(POINT at);
    void ShowChanges();
    void ReportPlace();
    void GoToPlace();

    WebScreen screen_;
    Host* previous_;
    bool changed_ = true;
    AccessibleMirror accessible_;
    int buttonsHeld_ = 0;
    // The window that took the press: it gets the moves and the release.
    HWND pressed_ = 0;
    // The window being moved by its caption, and where in its frame it was taken.
    HWND dragged_ = 0;
    POINT grip_{0, 0};
    // The window whose system-menu box was last pressed, and when.
    HWND menuPressed_ = 0;
    DWORD menuPressedAt_ = 0;
    // The key that gave the keyboard back to the page, until its release.
    WORD leftOn_ = 0;
    Places places_{nullptr, nullptr};
    // The place last told to the page.
    std::string reported_;
};

}  // namespace platform
