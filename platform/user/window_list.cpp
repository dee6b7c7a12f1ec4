// Window records by handle, and the geometry of the window tree.
#include "platform/user/window_list.h"
#include "platform/user/window_hooks.h"

#include <algorithm>
#include <unordered_map>

#include "platform/user/rects.h"

namespace platform {
namespace {

// The map owns the records through pointers, so a Window keeps its address when other windows are
// added or removed. A Window* therefore stays good until its own record is freed.
struct WindowTable {
    std::unordered_map<HWND, std::unique_ptr<Window>> byHandle;
    std::vector<HWND> topLevel;
    HWND lastHandle = 0;
};

WindowTable& Table()
{
    static WindowTable table;
    return table;
}

}  // namespace

Window* FindWindowRecord(HWND hwnd)
{
    if (hwnd == 0)
        return nullptr;
    auto& table = Table().byHandle;
    auto found = table.find(hwnd);
    return found == table.end() ? nullptr : found->second.get();
}

Window* NewWindowRecord()
{
    WindowTable& table = Table();
    // Handles go round the whole 16-bit space before one is used again, so a
    // stale handle rarely names a newer window.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        // After 0xFFFF comes 1, because 0 stands for no window.
        table.lastHandle = static_cast<HWND>(table.lastHandle == 0xFFFF ? 1 : table.lastHandle + 1);
        if (table.byHandle.count(table.lastHandle) == 0) {
            auto w = std::make_unique<Window>();
            w->handle = table.lastHandle;
            Window* record = w.get();
            table.byHandle.emplace(record->handle, std::move(w));
            return record;
        }
    }
    return nullptr;
}

// Ends every Window* to this record. It does not touch the parent's list of children, so a child
// must be unlinked first; for a child the erase from the top-level list finds nothing.
void FreeWindowRecord(HWND hwnd)
{
    WindowTable& table = Table();
    auto& top = table.topLevel;
    top.erase(std::remove(top.begin(), top.end(), hwnd), top.end());
    table.byHandle.erase(hwnd);
}

void AddTopLevelWindow(HWND hwnd)
{
    Table().topLevel.push_back(hwnd);
}

// This is the live list, not a copy. Creating or destroying a top-level window changes it, so code
// that may do so must not be iterating over it.
const std::vector<HWND>& TopLevelWindows()
{
    return Table().topLevel;
}

int BorderWidth(const Window& w)
{
    return (w.child && (w.style & WS_BORDER)) ? 1 : 0;
}

// The border is taken off both sides: a bordered child of 100 by 20 has a client area of 98 by 18.
// One that is 1 wide would come to -1 and is held at 0.
RECT ClientRectOf(const Window& w)
{
    int b = BorderWidth(w);
    int width = std::max(0, w.rect.right - w.rect.left - 2 * b);
    int height = std::max(0, w.rect.bottom - w.rect.top - 2 * b);
    return RECT{0, 0, width, height};
}

Window* TopLevelOf(Window* w)
{
    while (w != nullptr && w->child)
        w = FindWindowRecord(w->parent);
    return w;
}

// Adds up offsets from the window outwards, stopping before the top-level window, whose rectangle
// is in screen coordinates. A borderless child at (5, 5) inside a bordered one at (10, 20) gets
// (16, 26).
POINT ClientOriginInFramebuffer(const Window& w)
{
    POINT origin{0, 0};
    const Window* at = &w;
    while (at != nullptr && at->child) {
        int b = BorderWidth(*at);
        origin.x += at->rect.left + b;
        origin.y += at->rect.top + b;
        at = FindWindowRecord(at->parent);
    }
    return origin;
}

RECT VisibleClientArea(const Window& w)
{
    if (!IsShown(w))
        return RECT{0, 0, 0, 0};
    POINT origin = ClientOriginInFramebuffer(w);
    RECT client = ClientRectOf(w);
    RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    // Starts from the parent only for a child, since the owner of a top-level window does not clip
    // it.
    for (const Window* at = FindWindowRecord(w.child ? w.parent : 0); at != nullptr;
         at = at->child ? FindWindowRecord(at->parent) : nullptr) {
        POINT o = ClientOriginInFramebuffer(*at);
        RECT c = ClientRectOf(*at);
        area = Intersection(area, RECT{o.x, o.y, o.x + c.right, o.y + c.bottom});
    }
    return area;
}

// The walk ends at the top-level window, so a hidden owner does not hide what it owns. A chain
// that breaks off before reaching one counts as hidden.
bool IsShown(const Window& w)
{
    const Window* at = &w;
    while (at != nullptr) {
        if (!(at->style & WS_VISIBLE))
            return false;
        if (!at->child)
            return true;
        at = FindWindowRecord(at->parent);
    }
    return false;
}

// Follows parents but not owners: a window is not an ancestor of the top-level windows it owns.
bool IsAncestor(HWND ancestor, HWND hwnd)
{
    for (Window* at = FindWindowRecord(hwnd); at != nullptr;
         at = at->child ? FindWindowRecord(at->parent) : nullptr) {
        if (at->handle == ancestor)
            return true;
    }
    return false;
}

LRESULT CallWindowProcedure(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (w == nullptr || w->cls == nullptr)
        return 0;
    return w->cls->wc.lpfnWndProc(w->handle, message, wParam, lParam);
}

// A window in the middle of DestroyWindow still counts, until its record is freed.
DWORD LiveWindowCount()
{
    return static_cast<DWORD>(Table().byHandle.size());
}

}  // namespace platform
