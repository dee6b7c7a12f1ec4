// The browser's one screen: the shown top-level windows stacked on it, each
// in its frame and caption, and the pixels of the whole screen composed from
// them for the page's canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "platform/types.h"

namespace platform {

class WebScreen {
public:
    WebScreen(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The stacking order: a window comes on top when it is created, shown or
    // raised, and leaves it when destroyed.
    void Add(HWND topLevel);
    void Remove(HWND topLevel);
    void Raise(HWND topLevel);

    // The topmost shown window whose frame holds the point, or 0.
    HWND WindowAt(POINT screen) const;

    // Composes the screen anew: the desktop colour, then each shown window
    // from the bottom up. The pixels are RGBA bytes, four a pixel.
    const std::vector<uint32_t>& Compose();

private:
    int width_;
    int height_;
    std::vector<HWND> stack_;  // bottom first
    Surface composed_;
    std::vector<uint32_t> rgba_;
};

}  // namespace platform
