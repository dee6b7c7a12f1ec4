// The Windows host: one Win32 window per top-level window, its client area
// filled from the framebuffer at the largest whole factor that fits, the
// mouse, the wheel and the keys fed to the platform.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/win32/win32_native.h"

namespace platform {

class Win32Host : public Host, private win32::Listener {
public:
    // Registers the window class and installs itself as the current host;
    // the destructor puts the previous host back.
    Win32Host();
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    // False when no window can be made; Problem() then says why.
    bool Ready() const { return ready_; }
    const std::string& Problem() const { return problem_; }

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

private:
    struct NativeWindow {
        void* native = nullptr;
        int scale = 1;
        bool resizable = false;
        bool maximized = false;
        bool iconSet = false;
        int wheelRest = 0;  // of a notch not yet handed on
        win32::Frame frame;
    };

    // win32::Listener
    void MouseMoved(unsigned window, int x, int y) override;
    void MouseButton(unsigned window, win32::Button button, bool down, int x, int y) override;
    void WheelTurned(unsigned window, int x, int y, int delta) override;
    void Key(bool down, unsigned virtualKey) override;
    void CloseAsked(unsigned window) override;
    void Activated(unsigned window, bool active) override;
    void Resized(unsigned window, int width, int height) override;
    void Moved(unsigned window, int x, int y) override;
    const win32::Frame* FrameOf(unsigned window, int* scale) override;

    // Hands an event to the platform now when the host waits for input;
    // one that the system sends while the platform is inside a call of its
    // own (a window shown, destroyed or activated) waits for the next wait.
    void Hand(std::function<void()> event);
    NativeWindow* Native(HWND hwnd);
    win32::Box OnScreen(const NativeWindow& native, const RECT& client) const;
    void SetIcon(HWND topLevel, NativeWindow& native);

    bool ready_ = false;
    std::string problem_;
    int scale_ = 1;
    win32::Box display_;
    win32::Box usable_;
    Host* previous_;
    win32::Native system_;
    std::map<HWND, NativeWindow> windows_;
    bool waiting_ = false;
    bool handed_ = false;
    std::vector<std::function<void()>> pending_;
    // The window whose size or place the system itself is handing to the
    // platform: the placement that comes back is already the native one's.
    HWND placing_ = 0;
};

}  // namespace platform
