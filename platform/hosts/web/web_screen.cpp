// Composition of the browser's screen.
#include "platform/hosts/web/web_screen.h"

#include <algorithm>

#include "platform/user/framebuffer.h"
#include "platform/user/window_frame.h"

namespace platform {

WebScreen::WebScreen(int width, int height) : width_(width), height_(height) {}

void WebScreen::Add(HWND topLevel)
{
    // Taking it out first keeps a window on the stack at most once, so adding one already there
    // moves it to the top: [A, B, C] becomes [B, C, A] for A.
    Remove(topLevel);
    stack_.push_back(topLevel);
}

void WebScreen::Remove(HWND topLevel)
{
    stack_.erase(std::remove(stack_.begin(), stack_.end(), topLevel), stack_.end());
}

void WebScreen::Raise(HWND topLevel)
{
    // A window not on the stack is left off, so raising one after its removal does not bring it
    // back.
    if (std::find(stack_.begin(), stack_.end(), topLevel) != stack_.end())
        Add(topLevel);
}

HWND WebScreen::WindowAt(POINT screen) const
{
    // Backwards, because the last entry is the topmost and the first hit must win.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (!IsWindowVisible(*it))
            continue;
        RECT frame = FramedWindowRect(*it);
        if (PtInRect(&frame, screen))
            return *it;
    }
    return 0;
}

// The reference is to a member that the next call overwrites, so the pixels last only until then.
const std::vector<uint32_t>& WebScreen::Compose()
{
    composed_.Resize(width_, height_, GetSysColor(COLOR_BACKGROUND));
    const HWND active = GetActiveWindow();
    for (HWND hwnd : stack_) {
        const Surface* pixels = FramebufferOf(hwnd);
        if (!IsWindowVisible(hwnd) || pixels == nullptr)
            continue;
        DrawWindowFrame(hwnd, hwnd == active, &composed_);
        RECT client;
        GetWindowRect(hwnd, &client);
        const int left = std::max(0, client.left), top = std::max(0, client.top);
        const int right = std::min({width_, client.right, client.left + pixels->width});
        const int bottom = std::min({height_, client.bottom, client.top + pixels->height});
        for (int y = top; y < bottom; ++y) {
            // Rows count from the window's top, not the screen's: with client.top at -5, screen
            // row 0 reads surface row 5.
            const COLORREF* row = &pixels->pixels[static_cast<size_t>(y - client.top) * pixels->width];
            std::copy(row + (left - client.left), row + (right - client.left), &composed_.At(left, y));
        }
    }
    // A COLORREF is 0x00BBGGRR: in memory R, G, B and a zero that becomes opaque alpha.
    rgba_.resize(composed_.pixels.size());
    std::transform(composed_.pixels.begin(), composed_.pixels.end(), rgba_.begin(),
                   [](COLORREF c) { return static_cast<uint32_t>(c) | 0xFF000000u; });
    return rgba_;
}

}  // namespace platform
