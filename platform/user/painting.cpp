// InvalidateRect, ValidateRect, BeginPaint, EndPaint, GetDC, ReleaseDC and
// UpdateWindow. A window draws straight into its top-level window's
// framebuffer; its contexts are clipped to the part of it that can show.
#include "platform/user/painting.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/host.h"
#include "platform/user/rects.h"

namespace platform {
namespace {

// Contexts handed out by GetDC and BeginPaint, with the top-level window
// whose framebuffer they draw into.
std::vector<std::pair<HDC, HWND>>& LiveContexts()
{
    // Each entry keeps the top-level window as a handle, not a pointer, so its record is looked up
    // afresh when the context closes.
    static std::vector<std::pair<HDC, HWND>> contexts;
    return contexts;
}

// An empty update region is not enough to skip a window: a stale border alone also calls for
// WM_PAINT, because BeginPaint is where it gets drawn.
bool NeedsPaint(const Window& w)
{
    return IsShown(w) && (!w.update.Empty() || w.frameNeedsDrawing);
}

// Where a child's window rectangle lies in the framebuffer.
RECT FramebufferRectOf(const Window& w)
{
    // The origin is that of the client area, so the border width is taken off to reach the
    // window's corner: origin (11, 21), border 1 and a 50 by 30 window give {10, 20, 60, 50}.
    POINT origin = ClientOriginInFramebuffer(w);
    int b = BorderWidth(w);
    return RECT{origin.x - b, origin.y - b, origin.x - b + (w.rect.right - w.rect.left),
                origin.y - b + (w.rect.bottom - w.rect.top)};
}

// The clip of a context on the window: `area` (framebuffer coordinates)
// within what the window can show, minus its children when it clips them.
Region ContextClip(const Window& w, Region area)
{
    area.Intersect(VisibleClientArea(w));
    if (w.style & WS_CLIPCHILDREN) {
        for (HWND c : w.children) {
            Window* child = FindWindowRecord(c);
            // The child's whole window rectangle goes, border included, so the parent cannot draw
            // over the frame.
            if (child != nullptr && (child->style & WS_VISIBLE))
                area.Subtract(FramebufferRectOf(*child));
        }
    }
    return area;
}

// Registers the context as live, which is what lets CloseContext and ReleaseContextsOf find it
// later. Returns 0 when there is no framebuffer to draw into.
HDC OpenContext(Window* w, const Region& clip)
{
    Window* top = TopLevelOf(w);
    if (top == nullptr || !top->framebuffer)
        return 0;
    HDC hdc = CreateSurfaceDC(top->framebuffer.get(), ClientOriginInFramebuffer(*w), clip);
    if (hdc == 0)
        return 0;
    LiveContexts().emplace_back(hdc, top->handle);
    // The context now points into the top-level window's record, so it must be released before
    // that record goes away.
    gdi::FindDC(hdc)->painted = &top->painted;
    return hdc;
}

// An unknown or already closed handle changes nothing and gives false. Otherwise the framebuffer
// counts as changed, whether or not anything was drawn.
bool CloseContext(HDC hdc)
{
    auto& live = LiveContexts();
    auto found = std::find_if(live.begin(), live.end(), [hdc](const auto& c) { return c.first == hdc; });
    if (found == live.end())
        return false;
    MarkFramebufferChanged(FindWindowRecord(found->second));
    live.erase(found);
    DestroySurfaceDC(hdc);
    return true;
}

// The 1-pixel black border of a child with WS_BORDER, drawn by the layer itself.
void DrawBorder(Window* w)
{
    Window* top = TopLevelOf(w);
    if (top == nullptr || !top->framebuffer || BorderWidth(*w) == 0)
        return;
    Window* parent = FindWindowRecord(w->parent);
    if (parent == nullptr)
        return;
    Surface& fb = *top->framebuffer;
    RECT frame = FramebufferRectOf(*w);
    // The border lies outside the window's own client area, so it is clipped to what the parent
    // can show, and to the framebuffer because the pixels are written directly.
    RECT visible = Intersection(VisibleClientArea(*parent), RECT{0, 0, fb.width, fb.height});
    auto plot = [&](int x, int y) {
        if (x >= visible.left && x < visible.right && y >= visible.top && y < visible.bottom) {
            fb.At(x, y) = RGB(0, 0, 0);
        }
    };
    // Right and bottom are exclusive: a frame {10, 20, 60, 50} fills rows 20 and 49 and columns 10
    // and 59.
    for (int x = frame.left; x < frame.right; ++x) {
        plot(x, frame.top);
        plot(x, frame.bottom - 1);
    }
    for (int y = frame.top; y < frame.bottom; ++y) {
        plot(frame.left, y);
        plot(frame.right - 1, y);
    }
    MarkFramebufferChanged(top);
}

// Searches depth first with the parent ahead of its children, so children are painted after what
// lies beneath them. A hidden window ends the search of its whole subtree.
HWND FirstNeedingPaint(const Window& w, HWND filter, bool inFilter)
{
    // Once the filter window is reached, its descendants pass too; outside it the walk still goes
    // down, since the filter may be deeper.
    inFilter = inFilter || filter == 0 || w.handle == filter;
    if (!IsShown(w))
        return 0;
    if (inFilter && NeedsPaint(w))
        return w.handle;
    for (HWND c : w.children) {
        Window* child = FindWindowRecord(c);
        if (child == nullptr)
            continue;
        HWND found = FirstNeedingPaint(*child, filter, inFilter);
        if (found != 0)
            return found;
    }
    return 0;
}

// Sends WM_PAINT directly instead of waiting for a message fetch, parent first and then the
// children.
void PaintNow(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    if (NeedsPaint(*w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so the earlier pointer cannot be used
    // again.
    w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // A copy, because the children's handlers may create or destroy windows during the loop.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        PaintNow(c);
}

}  // namespace

// Adds to the pending update and passes the overlap on to visible children, each in its own client
// coordinates. A parent with WS_CLIPCHILDREN never draws under its children, so there they are cut
// out and left as they are.
void InvalidateClientArea(Window* w, const RECT& client, bool erase)
{
    if (w == nullptr)
        return;
    RECT area = Intersection(client, ClientRectOf(*w));
    if (IsEmpty(area))
        return;
    bool clipsChildren = (w->style & WS_CLIPCHILDREN) != 0;
    w->update.Add(area);
    // An erase once asked for stays pending, even if a later call does not ask for one.
    w->eraseBackground = w->eraseBackground || erase;
    for (HWND c : w->children) {
        Window* child = FindWindowRecord(c);
        if (child == nullptr || !(child->style & WS_VISIBLE))
            continue;
        if (clipsChildren) {
            w->update.Subtract(child->rect);
            continue;
        }
        RECT under = Intersection(area, child->rect);
        if (IsEmpty(under))
            continue;
        int b = BorderWidth(*child);
        RECT inner{child->rect.left + b, child->rect.top + b, child->rect.right - b, child->rect.bottom - b};
        RECT inside = Intersection(under, inner);
        // Part of the area falls on the border. With a child at {10, 10, 50, 40}, border 1 and
        // area {0, 0, 20, 20}, under is {10, 10, 20, 20} but inside is {11, 11, 20, 20}, so the
        // frame is redrawn and the child gets {0, 0, 9, 9}.
        if (b != 0 && (inside.left != under.left || inside.top != under.top || inside.right != under.right ||
                       inside.bottom != under.bottom)) {
            child->frameNeedsDrawing = true;
        }
        if (IsEmpty(inside))
            continue;
        InvalidateClientArea(child, Offset(inside, -inner.left, -inner.top), erase);
    }
}

// While the window still has WS_VISIBLE, a parent with WS_CLIPCHILDREN cuts this rectangle out
// again, so the style has to be cleared first for the parent to repaint the spot.
void InvalidateAreaUnder(const Window& w)
{
    if (!w.child)
        return;
    Window* parent = FindWindowRecord(w.parent);
    if (parent != nullptr)
        InvalidateClientArea(parent, w.rect, true);
}

HWND WindowNeedingPaint(HWND filter)
{
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND t : tops) {
        Window* top = FindWindowRecord(t);
        if (top == nullptr)
            continue;
        HWND found = FirstNeedingPaint(*top, filter, false);
        if (found != 0)
            return found;
    }
    return 0;
}

void MarkFramebufferChanged(Window* w)
{
    Window* top = TopLevelOf(w);
    if (top != nullptr)
        top->framebufferChanged = true;
}

void PresentChangedFramebuffers()
{
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND t : tops) {
        Window* top = FindWindowRecord(t);
        if (top == nullptr || !top->framebufferChanged || !IsShown(*top))
            continue;
        // Cleared before the host is called, so a change marked during Present is kept for the
        // next round. A hidden window keeps its flag until it is shown.
        top->framebufferChanged = false;
        CurrentHost().Present(t, *top->framebuffer);
    }
}

// A later ReleaseDC or EndPaint on one of these contexts finds no entry and does nothing.
void ReleaseContextsOf(HWND topLevel)
{
    auto& live = LiveContexts();
    for (auto it = live.begin(); it != live.end();) {
        if (it->second == topLevel) {
            DestroySurfaceDC(it->first);
            it = live.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform

using platform::FindWindowRecord;
using platform::Window;

// With no window given, `rect` is ignored and every top-level window is invalidated whole.
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (hwnd == 0) {
        for (HWND t : std::vector<HWND>(platform::TopLevelWindows()))
            InvalidateRect(t, nullptr, erase);
        return;
    }
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    platform::InvalidateClientArea(w, rect != nullptr ? *rect : platform::ClientRectOf(*w), erase != FALSE);
}

void ValidateRect(HWND hwnd, LPCRECT rect)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    if (rect == nullptr) {
        w->update.Clear();
        w->eraseBackground = false;
        w->frameNeedsDrawing = false;
    } else {
        // A partial validation leaves a pending border alone, so WM_PAINT can still follow.
        w->update.Subtract(*rect);
        // Nothing left to paint: nothing left to erase either.
        if (w->update.Empty())
            w->eraseBackground = false;
    }
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    // Taken before the erase message, whose handler may change the update region or destroy the
    // window.
    RECT bounds = w->update.Bounds();
    if (rect != nullptr)
        *rect = bounds;
    if (erase && w->eraseBackground && !w->update.Empty()) {
        platform::Region area = w->update;
        POINT origin = platform::ClientOriginInFramebuffer(*w);
        area.Offset(origin.x, origin.y);
        HDC hdc = platform::OpenContext(w, platform::ContextClip(*w, area));
        if (hdc != 0) {
            // A zero reply leaves the erase pending for BeginPaint. The update region itself is
            // not validated here.
            if (SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) != 0) {
                if (Window* still = FindWindowRecord(hwnd))
                    still->eraseBackground = false;
            }
            platform::CloseContext(hdc);
        }
    }
    return !platform::IsEmpty(bounds);
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || ps == nullptr)
        return 0;
    if (w->frameNeedsDrawing) {
        platform::DrawBorder(w);
        w->frameNeedsDrawing = false;
    }
    // The region is copied and then cleared before WM_ERASEBKGND goes out, so anything invalidated
    // while erasing or painting stays pending for the next WM_PAINT.
    platform::Region area = w->update;
    POINT origin = platform::ClientOriginInFramebuffer(*w);
    area.Offset(origin.x, origin.y);
    bool erase = w->eraseBackground;
    *ps = PAINTSTRUCT{};
    ps->rcPaint = w->update.Bounds();
    w->update.Clear();
    w->eraseBackground = false;
    ps->hdc = platform::OpenContext(w, platform::ContextClip(*w, area));
    // fErase tells the program that the background is still to be erased, as when the class has no
    // brush and DefWindowProc answers 0.
    if (ps->hdc != 0 && erase)
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, ps->hdc, 0) == 0;
    return ps->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (ps != nullptr)
        platform::CloseContext(ps->hdc);
}

HDC GetDC(HWND hwnd)
{
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    // Unlike BeginPaint, the clip starts from the whole visible client area and leaves the pending
    // update untouched.
    return platform::OpenContext(
        w, platform::ContextClip(*w, platform::Region(platform::VisibleClientArea(*w))));
}

int ReleaseDC(HWND, HDC hdc)
{
    return platform::CloseContext(hdc) ? 1 : 0;
}

void UpdateWindow(HWND hwnd)
{
    platform::PaintNow(hwnd);
}
