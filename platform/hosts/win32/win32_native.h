// The Win32 side of the Windows host, in plain types: the platform's Win16
// names are the system's names too, so the host's sources see only the
// platform's headers and win32_native.cpp only the system's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::win32 {

// A rectangle in the screen's pixels.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What a window shows: each pixel a palette index when `palette` is not
// empty (at most 256 colours, each row padded to a multiple of 4 bytes),
// else a 0x00RRGGBB value; rows from the top.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> colours;
};

enum class Button { kLeft, kRight };

// The system's news of the windows, each named by the number the host gave
// it. Coordinates are the window's client pixels on the screen.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void MouseMoved(unsigned window, int x, int y) = 0;
    virtual void MouseButton(unsigned window, Button button, bool down, int x, int y) = 0;
    // `delta` in 120ths of a notch, positive away from the user.
    virtual void WheelTurned(unsigned window, int x, int y, int delta) = 0;
    // A virtual key (the system's numbers are the platform's).
    virtual void Key(bool down, unsigned virtualKey) = 0;
    virtual void CloseAsked(unsigned window) = 0;
    virtual void Activated(unsigned window, bool active) = 0;
    virtual void Resized(unsigned window, int width, int height) = 0;
    // The client area's top-left corner is now at (x, y) on the screen.
    virtual void Moved(unsigned window, int x, int y) = 0;
    // The pixels to show, and the whole factor they are shown at.
    virtual const Frame* FrameOf(unsigned window, int* scale) = 0;
};

enum class Kind {
    kResizable,  // a window of its own, on the taskbar, with a sizing border
    kFixed,      // the same without one (a box that no window owns)
    kOwned,      // a dialog or box: above its owner, which it disables
};

class Native {
public:
    // Registers the window class; false, with the reason, when the system
    // refuses.
    bool Start(Listener* listener, std::string* problem);
    ~Native();

    Box Screen() const;
    Box WorkArea() const;

    // A hidden window whose client area is `client`; null when none could
    // be made. `owner` is the native window of a dialog's owner.
    void* Create(unsigned window, Kind kind, void* owner, const Box& client);
    void Destroy(void* native);
    void Show(void* native, bool visible, bool maximized);
    void Place(void* native, const Box& client, bool maximized);
    void Retitle(void* native, const std::string& utf8);
    void Raise(void* native);
    // The icon, square, as 0xAARRGGBB pixels (alpha 0 or 255), made at each
    // size the system asks for.
    void SetIcon(void* native, const std::vector<std::uint32_t>& argb, int size);
    // The frame shown again now, not at the next paint.
    void Redraw(void* native);
    // Waits for the system's messages for at most `milliseconds` (forever
    // when negative) and hands on all that came.
    void Wait(long long milliseconds);
};

}  // namespace platform::win32
