// The SDL host.
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/gdi/icon.h"
#include "platform/hosts/sdl/sdl_keys.h"
#include "platform/kernel/windows1252.h"
#include "platform/user/framebuffer.h"
#include "platform/user/input.h"

namespace platform {
namespace {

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

}  // namespace

SdlHost::SdlHost() : previous_(&CurrentHost())
{
    // Ctrl+C ends the program as for any command, not through the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quilvar: no display: %s\n", SDL_GetError());
        return;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0)
        display_ = FromSdl(bounds);
    usable_ = display_;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        usable_ = FromSdl(bounds);
    int width = display_.right - display_.left;
    int height = display_.bottom - display_.top;
    scale_ = std::max(1, std::min(width / 640, height / 480));
    ready_ = true;
    UseHost(this);
}

SdlHost::~SdlHost()
{
    for (auto& [hwnd, native] : windows_) {
        if (native.texture != nullptr)
            SDL_DestroyTexture(native.texture);
        if (native.renderer != nullptr)
            SDL_DestroyRenderer(native.renderer);
        if (native.window != nullptr)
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

void SdlHost::WindowCreated(HWND topLevel)
{
    NativeWindow native;
    native.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (native.window == nullptr)
        return;
    native.renderer = SDL_CreateRenderer(native.window, -1, 0);
    if (native.renderer == nullptr)
        native.renderer = SDL_CreateRenderer(native.window, -1, SDL_RENDERER_SOFTWARE);
    windows_[topLevel] = native;
}

void SdlHost::WindowDestroyed(HWND topLevel)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    NativeWindow& native = found->second;
    if (native.texture != nullptr)
        SDL_DestroyTexture(native.texture);
    if (native.renderer != nullptr)
        SDL_DestroyRenderer(native.renderer);
    SDL_DestroyWindow(native.window);
    windows_.erase(found);
}

void SdlHost::WindowShown(HWND topLevel, bool visible)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    if (visible) {
        SetIcon(topLevel, found->second);
        // A dialog or box stays above the window that owns it.
        auto owner = windows_.find(GetParent(topLevel));
        if (owner != windows_.end())
            SDL_SetWindowModalFor(found->second.window, owner->second.window);
        SDL_ShowWindow(found->second.window);
        SDL_RaiseWindow(found->second.window);
    } else {
        SDL_HideWindow(found->second.window);
    }
}

void SdlHost::WindowPlaced(HWND topLevel, const RECT& client, bool maximized)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    SDL_Window* window = found->second.window;
    int width = (client.right - client.left) * scale_;
    int height = (client.bottom - client.top) * scale_;
    int currentWidth = 0, currentHeight = 0;
    SDL_GetWindowSize(window, &currentWidth, &currentHeight);
    // A size the window already has (to within the scale) came from the
    // window itself: setting it again would only start another round.
    if (currentWidth / scale_ != width / scale_ || currentHeight / scale_ != height / scale_) {
        SDL_SetWindowSize(window, std::max(1, width), std::max(1, height));
    }
    SDL_SetWindowPosition(window, display_.left + client.left * scale_, display_.top + client.top * scale_);
    // A window manager maximises the window its own way; without one, the
    // position and size above already cover the usable area.
    if (maximized)
        SDL_MaximizeWindow(window);
}

void SdlHost::WindowRaised(HWND topLevel)
{
    auto found = windows_.find(topLevel);
    if (found != windows_.end())
        SDL_RaiseWindow(found->second.window);
}

void SdlHost::WindowRetitled(HWND topLevel, LPCSTR caption)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end())
        return;
    SDL_SetWindowTitle(found->second.window, Windows1252ToUtf8(caption).c_str());
}

void SdlHost::SetIcon(HWND topLevel, NativeWindow& native)
{
    if (native.iconSet)
        return;
    native.iconSet = true;
    Surface colour;
    std::vector<uint8_t> mask;
    if (!IconImage(WindowIcon(topLevel), &colour, &mask) || colour.width <= 0 || colour.height <= 0)
        return;
    std::vector<uint32_t> argb(static_cast<size_t>(colour.width) * colour.height);
    for (size_t i = 0; i < argb.size(); ++i) {
        bool transparent = i < mask.size() && mask[i] != 0;
        argb[i] = transparent ? 0 : ToArgb(colour.pixels[i]);
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), colour.width, colour.height, 32,
                                                           colour.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(native.window, icon);
    SDL_FreeSurface(icon);
}

void SdlHost::Present(HWND topLevel, const Surface& pixels)
{
    auto found = windows_.find(topLevel);
    if (found == windows_.end() || found->second.renderer == nullptr)
        return;
    NativeWindow& native = found->second;
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    if (native.texture == nullptr || native.textureWidth != pixels.width ||
        native.textureHeight != pixels.height) {
        if (native.texture != nullptr)
            SDL_DestroyTexture(native.texture);
        native.texture = SDL_CreateTexture(native.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, pixels.width, pixels.height);
        native.textureWidth = pixels.width;
        native.textureHeight = pixels.height;
        if (native.texture == nullptr)
            return;
    }
    converted_.resize(pixels.pixels.size());
    std::transform(pixels.pixels.begin(), pixels.pixels.end(), converted_.begin(), ToArgb);
    SDL_UpdateTexture(native.texture, nullptr, converted_.data(), pixels.width * 4);
    Redraw(native);
}

void SdlHost::Redraw(NativeWindow& native)
{
    if (native.renderer == nullptr)
        return;
    SDL_SetRenderDrawColor(native.renderer, 0, 0, 0, 255);
    SDL_RenderClear(native.renderer);
    if (native.texture != nullptr) {
        // Each platform pixel becomes a scale x scale square.
        SDL_Rect dest{0, 0, native.textureWidth * scale_, native.textureHeight * scale_};
        SDL_RenderCopy(native.renderer, native.texture, nullptr, &dest);
    }
    SDL_RenderPresent(native.renderer);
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
    switch (event.type) {
    case SDL_MOUSEMOTION:
        MouseInput(WindowFor(event.motion.windowID), WM_MOUSEMOVE, event.motion.x / scale_,
                   event.motion.y / scale_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        UINT message = ButtonMessage(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        if (message != 0) {
            MouseInput(WindowFor(event.button.windowID), message, event.button.x / scale_,
                       event.button.y / scale_);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        WheelInput(WindowFor(event.wheel.windowID), x / scale_, y / scale_, notches * WHEEL_DELTA);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WORD vk = VirtualKeyFor(event.key.keysym.sym);
        if (vk != 0)
            KeyInput(event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, vk);
        break;
    }
    case SDL_WINDOWEVENT: {
        HWND hwnd = WindowFor(event.window.windowID);
        auto found = windows_.find(hwnd);
        if (found == windows_.end())
            break;
        switch (event.window.event) {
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
            ResizeInput(hwnd, event.window.data1 / scale_, event.window.data2 / scale_);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Redraw(found->second);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void SdlHost::WaitForInput(DWORD milliseconds)
{
    SDL_Event event;
    if (milliseconds != kForever) {
        // No event before the timer is due: the caller fetches its WM_TIMER.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF))) == 0)
            return;
    } else if (SDL_WaitEvent(&event) == 0) {
        std::fprintf(stderr, "quilvar: lost the display: %s\n", SDL_GetError());
        std::exit(1);
    }
    Handle(event);
    while (SDL_PollEvent(&event))
        Handle(event);
}

}  // namespace platform
