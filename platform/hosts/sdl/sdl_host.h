// The desktop host: one SDL window per top-level window, its framebuffer
// shown scaled by a whole factor, mouse and keyboard fed to the platform.
#pragma once

#include <map>
#include <vector>

#include "platform/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class SdlHost : public Host {
public:
    // Starts SDL's video and installs itself as the current host; the
    // destructor puts the previous host back and shuts SDL down.
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False when no display could be opened; the host is then unusable.
    bool Ready() const { return ready_; }
    // Screen pixels per platform pixel: the largest k for which 640k x 480k fits the display.
    int Scale() const { return scale_; }

    int ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return 0; }
    POINT ScreenSize() override;
    RECT MaximizedArea() override;
    void WindowCreated(HWND topLevel) override;
    void WindowDestroyed(HWND topLevel) override;
    void WindowShown(HWND topLevel, bool visible) override;
    void WindowPlaced(HWND topLevel, const RECT& client, bool maximized) override;
    void WindowRetitled(HWND topLevel, LPCSTR caption) override;
    void WindowRaised(HWND topLevel) override;
    void Present(HWND topLevel, const Surface& pixels) override;
    void WaitForInput(DWORD milliseconds) override;

private:
    struct NativeWindow {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        int textureWidth = 0;
        int textureHeight = 0;
        bool iconSet = false;
    };

    void Handle(const SDL_Event& event);
    HWND WindowFor(unsigned int sdlWindowId) const;
    void Redraw(NativeWindow& native);
    void SetIcon(HWND topLevel, NativeWindow& native);

    bool ready_ = false;
    int scale_ = 1;
    RECT display_{0, 0, 640, 480};  // screen pixels
    RECT usable_{0, 0, 640, 480};
    Host* previous_;
    std::map<HWND, NativeWindow> windows_;
    std::vector<uint32_t> converted_;
};

}  // namespace platform
