// The Windows host, on the platform's side of win32_native.h.
#include "platform/hosts/win32/win32_host.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "platform/gdi/icon.h"
#include "platform/kernel/windows1252.h"
#include "platform/user/framebuffer.h"
#include "platform/user/input.h"

namespace platform {
namespace {

// The largest whole factor at which the 640 x 480 layout fits the size.
int FittingScale(int width, int height)
{
    // Whole division rounds each factor down and the smaller one wins: 1920 x 1080 gives min(3, 2)
    // = 2. Below 640 x 480 a factor is 0, and the floor of 1 keeps later divisions by the scale
    // valid.
    return std::max(1, std::min(width / 640, height / 480));
}

// Platform pixels that cover `screen` pixels at `scale`.
int Covering(int screen, int scale)
{
    // Rounds up, so that a part of a platform pixel at the edge still counts: 1301 at scale 2
    // gives 651.
    return (screen + scale - 1) / scale;
}

// A COLORREF has red in its low byte, the frame's colours have blue there: 0x000000FF, pure red,
// becomes 0x00FF0000.
std::uint32_t ToRgb(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// The framebuffer as the system draws it: palette indices while its colours
// fit 256, which they always do for the program's own pictures, else whole
// colours. Rows of indices are padded to whole 32-bit words.
void Convert(const Surface& pixels, win32::Frame* frame)
{
    const size_t width = static_cast<size_t>(std::max(0, pixels.width));
    // The next multiple of 4: 641 becomes 644, 640 stays. The source rows are not padded, so the
    // two sides step by different widths.
    const size_t stride = (width + 3) & ~size_t{3};
    frame->width = pixels.width;
    frame->height = pixels.height;
    frame->palette.clear();
    frame->indices.assign(stride * static_cast<size_t>(std::max(0, pixels.height)), 0);
    frame->colours.clear();
    std::unordered_map<COLORREF, std::uint8_t> index;
    for (size_t y = 0; y < static_cast<size_t>(std::max(0, pixels.height)); ++y) {
        const COLORREF* row = pixels.pixels.data() + y * width;
        std::uint8_t* out = frame->indices.data() + y * stride;
        COLORREF last = 0;
        std::uint8_t lastIndex = 0;
        for (size_t x = 0; x < width; ++x) {
            COLORREF c = row[x];
            // A run of one colour skips the lookup. The first pixel of a row must look up, since
            // `last` holds no pixel's colour yet.
            if (x == 0 || c != last) {
                auto found = index.find(c);
                if (found == index.end()) {
                    // A 257th colour has no byte value left. The indices made so far are dropped
                    // and the whole surface is converted from its first pixel; the empty palette
                    // is what tells DrawFrame to read the colours instead.
                    if (frame->palette.size() == 256) {
                        frame->palette.clear();
                        frame->indices.clear();
                        frame->colours.resize(pixels.pixels.size());
                        std::transform(pixels.pixels.begin(), pixels.pixels.end(), frame->colours.begin(),
                                       ToRgb);
                        return;
                    }
                    // The index is the palette's size before the push, so the first colour gets 0
                    // and the 256th gets 255.
                    found = index.emplace(c, static_cast<std::uint8_t>(frame->palette.size())).first;
                    frame->palette.push_back(ToRgb(c));
                }
                last = c;
                lastIndex = found->second;
            }
            out[x] = lastIndex;
        }
    }
    // Only a surface without pixels gets here with no palette; one entry keeps it from passing for
    // a frame of whole colours.
    if (frame->palette.empty())
        frame->palette.push_back(0);
}

// The keys the platform knows; the system numbers them as it does.
bool KnownKey(unsigned vk)
{
    // Letters and digits have their ASCII codes as key numbers. VK_PRIOR to VK_DOWN is one run:
    // Page Up, Page Down, End, Home and the four arrows.
    return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || (vk >= VK_F1 && vk < VK_F1 + 12) ||
           vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE ||
           (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

}  // namespace

Win32Host::Win32Host() : previous_(&CurrentHost())
{
    if (!system_.Start(this, &problem_))
        return;
    // Measured after Start, which makes the process DPI aware; before that the system may report
    // scaled sizes.
    display_ = system_.Screen();
    usable_ = system_.WorkArea();
    scale_ = FittingScale(display_.right - display_.left, display_.bottom - display_.top);
    ready_ = true;
    UseHost(this);
}

Win32Host::~Win32Host()
{
    // The windows go while system_ still exists: its destructor, run after this body, unregisters
    // their class.
    for (auto& [hwnd, native] : windows_)
        system_.Destroy(native.native);
    if (ready_)
        UseHost(previous_);
}

POINT Win32Host::ScreenSize()
{
    return POINT{(display_.right - display_.left) / scale_, (display_.bottom - display_.top) / scale_};
}

RECT Win32Host::MaximizedArea()
{
    // Counted from the display's corner, the platform's origin. On 1920 x 1080 at scale 2, a bar
    // of 40 pixels at the bottom leaves 0, 0, 960, 520.
    return RECT{(usable_.left - display_.left) / scale_, (usable_.top - display_.top) / scale_,
                (usable_.right - display_.left) / scale_, (usable_.bottom - display_.top) / scale_};
}

// Null for a window without a native one, which callers treat as nothing to do. The pointer leads
// into the map and holds until that entry is erased; adding other windows does not move it.
Win32Host::NativeWindow* Win32Host::Native(HWND hwnd)
{
    auto found = windows_.find(hwnd);
    return found == windows_.end() ? nullptr : &found->second;
}

// Positions are in the screen's platform pixels, whatever scale the window
// itself is drawn at.
win32::Box Win32Host::OnScreen(const NativeWindow& native, const RECT& client) const
{
    const int left = display_.left + client.left * scale_;
    const int top = display_.top + client.top * scale_;
    return win32::Box{left, top, left + std::max(1, (client.right - client.left) * native.scale),
                      top + std::max(1, (client.bottom - client.top) * native.scale)};
}

void Win32Host::WindowCreated(HWND topLevel, const RECT& client)
{
    NativeWindow native;
    native.resizable = (GetWindowLong(topLevel, GWL_STYLE) & WS_THICKFRAME) != 0;
    // A dialog or box is drawn at its owner's scale, above it.
    NativeWindow* owner = Native(GetParent(topLevel));
    native.scale = owner != nullptr ? owner->scale : scale_;
    win32::Kind kind = owner != nullptr   ? win32::Kind::kOwned
                       : native.resizable ? win32::Kind::kResizable
                                          : win32::Kind::kFixed;
    native.native =
        system_.Create(topLevel, kind, owner != nullptr ? owner->native : nullptr, OnScreen(native, client));
    // A window that could not be made gets no entry, so later calls for it find nothing and
    // return.
    if (native.native != nullptr)
        windows_[topLevel] = std::move(native);
}

void Win32Host::WindowDestroyed(HWND topLevel)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    // Copied out because erasing frees the entry. With the entry gone first, a lookup made while
    // the system destroys the window finds nothing.
    void* native = found->second.native;
    windows_.erase(found);
    system_.Destroy(native);
}

void Win32Host::WindowShown(HWND topLevel, bool visible)
{
    NativeWindow* native = Native(topLevel);
    if (native != nullptr)
        system_.Show(native->native, visible, native->maximized);
}

void Win32Host::WindowPlaced(HWND topLevel, const RECT& client, bool maximized)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr || topLevel == placing_)
        return;
    // Kept for WindowShown as well: a hidden window is not maximized by Place, but when it is
    // shown.
    native->maximized = maximized;
    system_.Place(native->native, OnScreen(*native, client), maximized);
}

void Win32Host::WindowRetitled(HWND topLevel, LPCSTR caption)
{
    NativeWindow* native = Native(topLevel);
    if (native != nullptr)
        system_.Retitle(native->native, Windows1252ToUtf8(caption));
}

void Win32Host::WindowRaised(HWND topLevel)
{
    NativeWindow* native = Native(topLevel);
    if (native != nullptr)
        system_.Raise(native->native);
}

void Win32Host::SetIcon(HWND topLevel, NativeWindow& native)
{
    if (native.iconSet)
        return;
    // Set before the attempt, so an icon that is missing or not square is not tried again at each
    // frame.
    native.iconSet = true;
    Surface colour;
    std::vector<uint8_t> mask;
    if (!IconImage(WindowIcon(topLevel), &colour, &mask) || colour.width <= 0 ||
        colour.width != colour.height)
        return;
    std::vector<std::uint32_t> argb(colour.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        bool transparent = i < mask.size() && mask[i] != 0;
        argb[i] = transparent ? 0 : 0xFF000000u | ToRgb(colour.pixels[i]);
    }
    system_.SetIcon(native.native, argb, colour.width);
}

void Win32Host::Present(HWND topLevel, const Surface& pixels)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr)
        return;
    // The frame must be complete before Redraw, which paints at once and comes back through
    // FrameOf for it.
    Convert(pixels, &native->frame);
    system_.Redraw(native->native);
    // Once the first frame is out: the icon is no part of it.
    SetIcon(topLevel, *native);
}

const win32::Frame* Win32Host::FrameOf(unsigned window, int* scale)
{
    NativeWindow* native = Native(static_cast<HWND>(window));
    if (native == nullptr)
        return nullptr;
    *scale = native->scale;
    return &native->frame;
}

void Win32Host::Hand(std::function<void()> event)
{
    // Set for a queued event too: it is what ends the loop in WaitForInput.
    handed_ = true;
    if (waiting_)
        event();
    else
        pending_.push_back(std::move(event));
}

void Win32Host::MouseMoved(unsigned window, int x, int y)
{
    HWND hwnd = static_cast<HWND>(window);
    NativeWindow* native = Native(hwnd);
    // The scale is copied when the event arrives, so a queued event still divides by the factor
    // its position was measured at: x = 101 at scale 2 is platform pixel 50.
    if (native != nullptr)
        Hand([=, scale = native->scale] { MouseInput(hwnd, WM_MOUSEMOVE, x / scale, y / scale); });
}

void Win32Host::MouseButton(unsigned window, win32::Button button, bool down, int x, int y)
{
    HWND hwnd = static_cast<HWND>(window);
    NativeWindow* native = Native(hwnd);
    if (native == nullptr)
        return;
    UINT message = button == win32::Button::kLeft ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                                                  : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    Hand([=, scale = native->scale] { MouseInput(hwnd, message, x / scale, y / scale); });
}

// A wheel that turns by less than a notch at a time adds up to whole ones.
void Win32Host::WheelTurned(unsigned window, int x, int y, int delta)
{
    HWND hwnd = static_cast<HWND>(window);
    NativeWindow* native = Native(hwnd);
    if (native == nullptr)
        return;
    native->wheelRest += delta;
    // Division drops the fraction toward zero, so both directions work alike: a rest of 150 gives
    // one notch and leaves 30, and -150 gives -1 and leaves -30.
    int notches = native->wheelRest / WHEEL_DELTA;
    native->wheelRest -= notches * WHEEL_DELTA;
    if (notches != 0)
        Hand([=, scale = native->scale] { WheelInput(hwnd, x / scale, y / scale, notches * WHEEL_DELTA); });
}

void Win32Host::Key(bool down, unsigned virtualKey)
{
    if (KnownKey(virtualKey))
        Hand([=] { KeyInput(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WORD>(virtualKey)); });
}

void Win32Host::CloseAsked(unsigned window)
{
    HWND hwnd = static_cast<HWND>(window);
    Hand([=] { CloseInput(hwnd); });
}

void Win32Host::Activated(unsigned window, bool active)
{
    HWND hwnd = static_cast<HWND>(window);
    Hand([=] {
        if (active)
            ActivateInput(hwnd);
        else
            DeactivateInput(hwnd);
    });
}

void Win32Host::Resized(unsigned window, int width, int height)
{
    HWND hwnd = static_cast<HWND>(window);
    Hand([=, this] {
        // Looked up when the event runs, not when it arrives: a queued event may outlive its
        // window.
        NativeWindow* native = Native(hwnd);
        if (native == nullptr)
            return;
        // A window with a sizing border takes the largest factor that fits it.
        if (native->resizable)
            native->scale = FittingScale(width, height);
        // While this is set, WindowPlaced ignores the window. Otherwise a client 1301 wide at
        // scale 2, rounded up to 651 platform pixels, would be placed back as 1302.
        placing_ = hwnd;
        ResizeInput(hwnd, Covering(width, native->scale), Covering(height, native->scale));
        placing_ = 0;
    });
}

// Where the system put the window, so that its dialogs and boxes are placed
// over it as they are on the other hosts.
void Win32Host::Moved(unsigned window, int x, int y)
{
    HWND hwnd = static_cast<HWND>(window);
    Hand([=, this] {
        if (Native(hwnd) == nullptr)
            return;
        placing_ = hwnd;
        // The reverse of OnScreen, so it divides by the screen's scale and not by the window's
        // own.
        MoveInput(hwnd, (x - display_.left) / scale_, (y - display_.top) / scale_);
        placing_ = 0;
    });
}

void Win32Host::WaitForInput(DWORD milliseconds)
{
    if (!pending_.empty()) {
        std::vector<std::function<void()>> events;
        // Swapped out first: waiting_ is false here, so an event that arrives while these run is
        // added to pending_, which must not be the list being walked.
        events.swap(pending_);
        for (auto& event : events)
            event();
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    waiting_ = true;
    handed_ = false;
    for (;;) {
        // Negative means no limit to Native::Wait. Otherwise the rest is worked out anew each
        // round, as a wait can end on a message that hands nothing on, such as a paint: of 100 ms
        // with 30 spent, 70 are left.
        long long left = -1;
        if (milliseconds != kForever) {
            long long spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            left = std::max(0LL, static_cast<long long>(milliseconds) - spent);
        }
        system_.Wait(left);
        // With no time left the messages have still been taken once, so a wait of 0 works as a
        // poll.
        if (handed_ || left == 0)
            break;
    }
    waiting_ = false;
}

}  // namespace platform
