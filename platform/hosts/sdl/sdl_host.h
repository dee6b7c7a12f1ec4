// The desktop host: one SDL window per top-level window, its framebuffer
// drawn into the window's surface by our own whole-factor scaling (SDL's
// software path, so no graphics driver stack is loaded), mouse and keyboard
// fed to the platform.
#pragma once

#include <map>
#include <string>

#include "platform/host.h"
#include "platform/hosts/sdl/wait_source.h"

struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace platform {

class SdlHost : public Host {
public:
    // Opens a real display (never SDL's offscreen or dummy drivers, unless
    // SDL_VIDEODRIVER asks for one) and installs itself as the current host;
    // the destructor puts the previous host back and shuts SDL down.
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False when no display could be opened; Problem() then says why.
    bool Ready() const { return ready_; }
    const std::string& Problem() const { return problem_; }
    // Screen pixels per platform pixel at start: the largest k for which
    // 640k x 480k fits the display. A resizable window takes the largest
    // factor that fits its own size.
    int Scale() const { return scale_; }

    int ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return 0; }
    POINT ScreenSize() override;
    RECT MaximizedArea() override;
    void WindowCreated(HWND topLevel, const RECT& client) override;
    void WindowDestroyed(HWND topLevel) override;
    void WindowShown(HWND topLevel, bool visible) override;
    void WindowPlaced(HWND topLevel, const RECT& client, bool maximized) override;
    void WindowRetitled(HWND topLevel, LPCSTR caption) override;
    void WindowRaised(HWND topLevel) override;
    void Present(HWND topLevel, const Surface& pixels) override;
    void WaitForInput(DWORD milliseconds) override;

    // Serves `source` in every wait beside the display (null: none); the
    // source must outlive the host or be taken away first.
    void ServeWhileWaiting(WaitSource* source) { waitSource_ = source; }

private:
    struct NativeWindow {
        SDL_Window* window = nullptr;
        HWND owner = 0;  // of a dialog or box
        int scale = 1;
        bool resizable = false;
        bool maximizeAsked = false;
        bool iconSet = false;
        bool shown = false;  // mapped at least once
        // Where the window is to be, in screen pixels. A window never shown
        // is placed once, when it is first shown.
        RECT placement{0, 0, 0, 0};
    };

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void TakeKeyboardOnClick(HWND hwnd);
    void HandKeyboardTo(HWND hwnd);
    void Resized(HWND hwnd, NativeWindow& native, int width, int height);
    RECT OnScreen(const NativeWindow& native, const RECT& client) const;
    void Place(NativeWindow& native, const RECT& at);
    HWND WindowFor(unsigned int sdlWindowId) const;
    NativeWindow* Native(HWND hwnd);
    void Redraw(HWND hwnd, NativeWindow& native);
    void Draw(NativeWindow& native, const Surface& pixels);
    void SetIcon(HWND topLevel, NativeWindow& native);
    void WaitWithSource(DWORD milliseconds);
    int DisplayDescriptor() const;

    bool ready_ = false;
    std::string problem_;
    int scale_ = 1;
    RECT display_{0, 0, 640, 480};  // screen pixels
    RECT usable_{0, 0, 640, 480};
    Host* previous_;
    std::map<HWND, NativeWindow> windows_;
    // The window whose size the host itself is handing to the platform: the
    // placement that comes back is already the native window's.
    HWND resizing_ = 0;
    WaitSource* waitSource_ = nullptr;
};

}  // namespace platform
