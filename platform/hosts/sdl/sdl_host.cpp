// The SDL host.
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/icon.h"
#include "platform/hosts/sdl/compositor_watch.h"
#include "platform/hosts/sdl/decoration_frame.h"
#include "platform/hosts/sdl/lost_display.h"
#include "platform/hosts/sdl/sdl_display.h"
#include "platform/hosts/sdl/sdl_keys.h"
#include "platform/hosts/sdl/session_bus.h"
#include "platform/hosts/sdl/x11_input_backlog.h"
#include "platform/hosts/sdl/x11_window.h"
#include "platform/kernel/windows1252.h"
#include "platform/user/framebuffer.h"
#include "platform/user/input.h"

namespace platform {
namespace {

// The icon is offered at these multiples of its own size.
const int kIconFactors[] = {1, 2, 4, 8};

RECT FromSdl(const SDL_Rect& r)
{
    return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

uint32_t ToArgb(COLORREF c)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

UINT ButtonMessage(Uint8 button, bool down)
{
    if (button == SDL_BUTTON_LEFT)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (button == SDL_BUTTON_RIGHT)
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return 0;
}

// The largest whole factor at which the 640 x 480 layout fits the size.
int FittingScale(int width, int height)
{
    return std::max(1, std::min(width / 640, height / 480));
}

// Platform pixels that cover `screen` pixels at `scale`: a last, partly
// shown column or row still shows the program's pixels, never a gap.
int Covering(int screen, int scale)
{
    return (screen + scale - 1) / scale;
}

// The framebuffer's pixels as SDL names them: a COLORREF is 0x00BBGGRR.
constexpr Uint32 kFramebufferFormat = SDL_PIXELFORMAT_XBGR8888;

// Draws the framebuffer into the window's surface, each pixel a scale x
// scale square from the top-left corner. Where the surface reaches past the
// framebuffer (a size the program has not painted yet) the nearest edge
// pixel is repeated. Each framebuffer row is converted once, whole, into the
// surface's format; at scale 1 straight into the surface.
void DrawScaled(const Surface& pixels, int scale, SDL_Surface* target)
{
    const Uint32 format = target->format->format;
    const int bytes = target->format->BytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(target->w) * bytes;
    const int sourcePitch = pixels.width * static_cast<int>(sizeof(COLORREF));
    const bool straight = scale == 1 && target->w <= pixels.width;
    std::vector<uint8_t> converted(straight ? 0 : static_cast<size_t>(pixels.width) * bytes);
    auto* base = static_cast<uint8_t*>(target->pixels);
    const uint8_t* shown = nullptr;
    int shownRow = -1;
    for (int y = 0; y < target->h; ++y) {
        uint8_t* line = base + static_cast<size_t>(y) * target->pitch;
        const int sourceRow = std::min(y / scale, pixels.height - 1);
        if (sourceRow == shownRow) {
            std::memcpy(line, shown, rowBytes);
            continue;
        }
        const COLORREF* source = pixels.pixels.data() + static_cast<size_t>(sourceRow) * pixels.width;
        if (straight) {
            SDL_ConvertPixels(target->w, 1, kFramebufferFormat, source, sourcePitch, format, line,
                              target->pitch);
        } else {
            SDL_ConvertPixels(pixels.width, 1, kFramebufferFormat, source, sourcePitch, format,
                              converted.data(), static_cast<int>(converted.size()));
            for (int x = 0; x < target->w; ++x)
                std::memcpy(line + static_cast<size_t>(x) * bytes,
                            &converted[static_cast<size_t>(std::min(x / scale, pixels.width - 1)) * bytes],
                            bytes);
        }
        shown = line;
        shownRow = sourceRow;
    }
}

// SDL's next event, within the time; false when the time is up first.
bool WaitForEvent(SDL_Event* event, DWORD milliseconds)
{
    if (milliseconds == Host::kForever) {
        if (SDL_WaitEvent(event) == 0)
            EndForLostDisplay(SDL_GetError());
        return true;
    }
    // No event before the timer is due: the caller fetches its WM_TIMER.
    return SDL_WaitEventTimeout(event, static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF))) != 0;
}

}  // namespace

SdlHost::SdlHost() : previous_(&CurrentHost())
{
    // Ctrl+C ends the program as for any command, not through the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A window's close box asks the program (the exit question), not SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A catalogue browser lets the screen saver run and leaves a compositor
    // composing.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    KeepOffAbsentSessionBus();
    // Before SDL starts: SDL puts back the handler it found when it shuts
    // down, and only then closes its connections, which may still hold an
    // error on its way (a wake-up sent to a window that is gone).
    WatchXErrors();
    if (!StartVideoOnDisplay(&problem_))
        return;
    // On X11 the window surface goes straight to the display server; SDL
    // would otherwise draw it through an OpenGL texture and load a whole
    // driver. SDL's Wayland video has no window surface of its own and
    // always needs that texture.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window-manager events tell of a window that another client destroyed.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0)
        display_ = FromSdl(bounds);
    usable_ = display_;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        usable_ = FromSdl(bounds);
    scale_ = FittingScale(display_.right - display_.left, display_.bottom - display_.top);
    ready_ = true;
    UseHost(this);
}

SdlHost::~SdlHost()
{
    for (auto& [hwnd, native] : windows_) {
        SDL_HideWindow(native.window);
        ReleaseLeftDecorationFrame(native.window);
        SDL_DestroyWindow(native.window);
    }
    if (ready_) {
        UseHost(previous_);
        SDL_Quit();
    }
}

POINT SdlHost::ScreenSize()
{
    return POINT{(display_.right - display_.left) / scale_, (display_.bottom - display_.top) / scale_};
}

RECT SdlHost::MaximizedArea()
{
    return RECT{(usable_.left - display_.left) / scale_, (usable_.top - display_.top) / scale_,
                (usable_.right - display_.left) / scale_, (usable_.bottom - display_.top) / scale_};
}

SdlHost::NativeWindow* SdlHost::Native(HWND hwnd)
{
    auto found = windows_.find(hwnd);
    return found == windows_.end() ? nullptr : &found->second;
}

void SdlHost::WindowCreated(HWND topLevel, const RECT& client)
{
    NativeWindow native;
    // Only a window with a sizing border can be resized; an owned window
    // (a dialog or box) is a dialog of its owner, drawn at its owner's scale.
    native.resizable = (GetWindowLong(topLevel, GWL_STYLE) & WS_THICKFRAME) != 0;
    NativeWindow* owner = Native(GetParent(topLevel));
    native.scale = owner != nullptr ? owner->scale : scale_;
    // Made at its place and size: moving or resizing an X window waits on the
    // display server several times over.
    native.placement = OnScreen(native, client);
    const RECT& at = native.placement;
    Uint32 flags = SDL_WINDOW_HIDDEN | (native.resizable ? SDL_WINDOW_RESIZABLE : 0);
    native.window = SDL_CreateWindow("", at.left, at.top, at.right - at.left, at.bottom - at.top, flags);
    if (native.window == nullptr)
        return;
    if (owner != nullptr) {
        native.owner = GetParent(topLevel);
        // A dialog is placed by the program, over its owner.
        MarkAsDialog(native.window);
    }
    WatchWindow(native.window);
    HoldBackBurstInput(native.window);
    EndWhenCompositorGoes(native.window);
    windows_[topLevel] = native;
}

void SdlHost::WindowDestroyed(HWND topLevel)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    HWND owner = found->second.owner;
    SDL_Window* window = found->second.window;
    ForgetWindow(window);
    SDL_HideWindow(window);
    ReleaseLeftDecorationFrame(window);
    SDL_DestroyWindow(window);
    windows_.erase(found);
    HandKeyboardTo(owner);
}

// A dialog or box that goes hands the keyboard back to its owner, unless
// that one is minimised or hidden.
void SdlHost::HandKeyboardTo(HWND hwnd)
{
    NativeWindow* native = Native(hwnd);
    if (native == nullptr)
        return;
    Uint32 flags = SDL_GetWindowFlags(native->window);
    if ((flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED))
        GiveKeyboard(native->window);
}

void SdlHost::WindowShown(HWND topLevel, bool visible)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr)
        return;
    if (visible) {
        // A dialog or box stays above the window that owns it. On Wayland
        // a window not shown yet has no toplevel to give a parent.
        NativeWindow* owner = Native(GetParent(topLevel));
        bool owned = owner != nullptr && SDL_SetWindowModalFor(native->window, owner->window) == 0;
        if (!native->shown) {
            Place(*native, native->placement);
            native->shown = true;
        }
        SDL_ShowWindow(native->window);
        if (owner != nullptr && !owned)
            SDL_SetWindowModalFor(native->window, owner->window);
        if (native->maximizeAsked)
            SDL_MaximizeWindow(native->window);
        SDL_RaiseWindow(native->window);
        GiveKeyboard(native->window);
    } else {
        SDL_HideWindow(native->window);
        HandKeyboardTo(native->owner);
    }
}

void SdlHost::WindowPlaced(HWND topLevel, const RECT& client, bool maximized)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr || topLevel == resizing_)
        return;
    SDL_Window* window = native->window;
    // A window manager maximises the window its own way, once, and keeps the
    // size it had for when the user restores it. Without one, the window
    // covers the usable area itself.
    if (maximized && WindowManagerRuns(window)) {
        if (!native->maximizeAsked && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN))
            SDL_MaximizeWindow(window);
        native->maximizeAsked = true;
        return;
    }
    native->maximizeAsked = false;
    native->placement = OnScreen(*native, client);
    if (native->shown)
        Place(*native, native->placement);
}

// The window's place in screen pixels. Positions are in the screen's
// platform pixels (ScreenSize), whatever scale the window itself is drawn at.
RECT SdlHost::OnScreen(const NativeWindow& native, const RECT& client) const
{
    const int left = display_.left + client.left * scale_;
    const int top = display_.top + client.top * scale_;
    return RECT{left, top, left + std::max(1, (client.right - client.left) * native.scale),
                top + std::max(1, (client.bottom - client.top) * native.scale)};
}

void SdlHost::Place(NativeWindow& native, const RECT& at)
{
    SDL_Window* window = native.window;
    const int width = at.right - at.left, height = at.bottom - at.top;
    int currentWidth = 0, currentHeight = 0;
    SDL_GetWindowSize(window, &currentWidth, &currentHeight);
    if (currentWidth != width || currentHeight != height)
        SDL_SetWindowSize(window, width, height);
    // A window never mapped is where SDL put it; a shown one may have been
    // moved by the user or the window manager since.
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (native.shown || x != at.left || y != at.top)
        SDL_SetWindowPosition(window, at.left, at.top);
    if (native.owner == 0)
        LeavePlacementToWindowManager(window);
}

void SdlHost::WindowRaised(HWND topLevel)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr)
        return;
    SDL_RaiseWindow(native->window);
    GiveKeyboard(native->window);
}

void SdlHost::WindowRetitled(HWND topLevel, LPCSTR caption)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr)
        return;
    std::string utf8 = Windows1252ToUtf8(caption);
    SDL_SetWindowTitle(native->window, utf8.c_str());
    SetLegacyTitle(native->window, utf8.c_str());
}

void SdlHost::SetIcon(HWND topLevel, NativeWindow& native)
{
    if (native.iconSet)
        return;
    native.iconSet = true;
    Surface colour;
    std::vector<uint8_t> mask;
    if (!IconImage(WindowIcon(topLevel), &colour, &mask) || colour.width <= 0 ||
        colour.width != colour.height)
        return;
    std::vector<IconPicture> pictures;
    for (int factor : kIconFactors) {
        IconPicture p;
        p.size = colour.width * factor;
        p.argb.resize(static_cast<size_t>(p.size) * p.size);
        for (int y = 0; y < p.size; ++y) {
            for (int x = 0; x < p.size; ++x) {
                size_t i = static_cast<size_t>(y / factor) * colour.width + x / factor;
                bool transparent = i < mask.size() && mask[i] != 0;
                p.argb[static_cast<size_t>(y) * p.size + x] = transparent ? 0 : ToArgb(colour.pixels[i]);
            }
        }
        pictures.push_back(std::move(p));
    }
    if (SetIconPictures(native.window, pictures))
        return;
    IconPicture& first = pictures.front();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(first.argb.data(), first.size, first.size, 32,
                                                           first.size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(native.window, icon);
    SDL_FreeSurface(icon);
}

void SdlHost::Present(HWND topLevel, const Surface& pixels)
{
    NativeWindow* native = Native(topLevel);
    if (native == nullptr)
        return;
    Draw(*native, pixels);
    // Once the first frame is out: the icon is no part of it.
    SetIcon(topLevel, *native);
}

void SdlHost::Redraw(HWND hwnd, NativeWindow& native)
{
    const Surface* pixels = FramebufferOf(hwnd);
    if (pixels != nullptr)
        Draw(native, *pixels);
}

void SdlHost::Draw(NativeWindow& native, const Surface& pixels)
{
    SDL_Surface* target = SDL_GetWindowSurface(native.window);
    if (pixels.width <= 0 || pixels.height <= 0 || target == nullptr)
        return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return;
    DrawScaled(pixels, native.scale, target);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(native.window);
}

void SdlHost::Resized(HWND hwnd, NativeWindow& native, int width, int height)
{
    if (native.resizable)
        native.scale = FittingScale(width, height);
    resizing_ = hwnd;
    ResizeInput(hwnd, Covering(width, native.scale), Covering(height, native.scale));
    resizing_ = 0;
    // A size the program already had brings no new paint: show the pixels
    // at the new size now.
    NativeWindow* still = Native(hwnd);
    if (still != nullptr)
        Redraw(hwnd, *still);
}

HWND SdlHost::WindowFor(unsigned int sdlWindowId) const
{
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    for (const auto& [hwnd, native] : windows_) {
        if (native.window == window)
            return hwnd;
    }
    return 0;
}

void SdlHost::Handle(const SDL_Event& event)
{
    auto scaleOf = [this](unsigned int id) {
        NativeWindow* native = Native(WindowFor(id));
        return native != nullptr ? native->scale : scale_;
    };
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        int scale = scaleOf(event.motion.windowID);
        MouseInput(WindowFor(event.motion.windowID), WM_MOUSEMOVE, event.motion.x / scale,
                   event.motion.y / scale);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        UINT message = ButtonMessage(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        HWND hwnd = WindowFor(event.button.windowID);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            TakeKeyboardOnClick(hwnd);
        int scale = scaleOf(event.button.windowID);
        if (message != 0)
            MouseInput(hwnd, message, event.button.x / scale, event.button.y / scale);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        int scale = scaleOf(event.wheel.windowID);
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        WheelInput(WindowFor(event.wheel.windowID), x / scale, y / scale, notches * WHEEL_DELTA);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WORD vk = VirtualKeyFor(event.key.keysym.sym);
        if (vk != 0)
            KeyInput(event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, vk);
        break;
    }
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_SYSWMEVENT:
        EndIfWatchedWindowDestroyed(*event.syswm.msg);
        break;
    case SDL_QUIT:
        // With no signal handlers and no quit on closing, SDL asks to quit
        // only when its connection to the compositor is gone (which the
        // watch of that connection may have told first).
        EndForLostDisplay("the connection to the compositor ended");
    default:
        break;
    }
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& event)
{
    HWND hwnd = WindowFor(event.windowID);
    NativeWindow* native = Native(hwnd);
    if (native == nullptr)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        CloseInput(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ActivateInput(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        DeactivateInput(hwnd);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Resized(hwnd, *native, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Redraw(hwnd, *native);
        break;
    default:
        break;
    }
}

// A window of ours that is clicked takes the keyboard, wherever it was (no
// window manager gives it on a click); a window that a modal one disables
// hands it on to that one when the activation comes.
void SdlHost::TakeKeyboardOnClick(HWND hwnd)
{
    NativeWindow* native = Native(hwnd);
    if (native != nullptr)
        GiveKeyboard(native->window);
}

// The descriptor the display's events arrive on, -1 before a window exists.
int SdlHost::DisplayDescriptor() const
{
    for (const auto& [hwnd, native] : windows_) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(native.window, &info))
            continue;
        if (info.subsystem == SDL_SYSWM_X11)
            return ConnectionNumber(info.info.x11.display);
        if (info.subsystem == SDL_SYSWM_WAYLAND)
            return wl_display_get_fd(info.info.wl.display);
    }
    return -1;
}

// Polls the display's descriptor beside the source's. Whatever SDL has
// already read is taken first, so the poll waits only for what is new; the
// poll still ends now and then, for events SDL may queue without a byte on
// the display's descriptor.
void SdlHost::WaitWithSource(DWORD milliseconds)
{
    constexpr int kLongestPoll = 100;
    waitSource_->Idle();
    const Uint32 start = SDL_GetTicks();
    SDL_Event event;
    for (;;) {
        if (SDL_PollEvent(&event)) {
            Handle(event);
            while (SDL_PollEvent(&event))
                Handle(event);
            return;
        }
        int timeout = kLongestPoll;
        if (milliseconds != kForever) {
            Uint32 waited = SDL_GetTicks() - start;
            if (waited >= milliseconds)
                return;
            timeout = static_cast<int>(std::min<Uint32>(milliseconds - waited, kLongestPoll));
        }
        std::vector<pollfd> fds;
        int display = DisplayDescriptor();
        if (display >= 0)
            fds.push_back(pollfd{display, POLLIN, 0});
        waitSource_->Prepare(&fds, &timeout);
        poll(fds.data(), fds.size(), timeout);
        if (waitSource_->Dispatch(fds))
            return;
    }
}

void SdlHost::WaitForInput(DWORD milliseconds)
{
    if (waitSource_ != nullptr) {
        WaitWithSource(milliseconds);
        return;
    }
    SDL_Event event;
    // Input held back from a burst is taken first, without waiting.
    if (!HandBackHeldInput()) {
        if (!WaitForEvent(&event, milliseconds))
            return;
        Handle(event);
    }
    while (SDL_PollEvent(&event))
        Handle(event);
}

}  // namespace platform
