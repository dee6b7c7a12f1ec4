// RegisterClass and the class table.
#include "platform/user/window_class.h"

#include <memory>
#include <vector>

#include "platform/kernel/ascii_case.h"
#include "platform/user/standard_classes.h"

namespace platform {
namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

WindowClass* Lookup(LPCSTR name)
{
    for (auto& cls : Classes()) {
        if (SameIgnoringAsciiCase(cls->name.c_str(), name))
            return cls.get();
    }
    return nullptr;
}

// The standard control classes are USER's own: they are registered before
// the first lookup, with double clicks and the arrow cursor.
void RegisterStandardClassesOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const StandardClass& control : kStandardClasses) {
        WNDCLASS wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = control.proc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = control.name;
        RegisterClass(&wc);
    }
}

}  // namespace

const WindowClass* FindWindowClass(LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    RegisterStandardClassesOnce();
    return Lookup(name);
}

}  // namespace platform

BOOL RegisterClass(const WNDCLASS* wc)
{
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr)
        return FALSE;
    if (platform::Lookup(wc->lpszClassName) != nullptr)
        return FALSE;
    auto cls = std::make_unique<platform::WindowClass>();
    cls->name = wc->lpszClassName;
    // A menu name is kept but names no menu: the layer has no menu bars.
    if (wc->lpszMenuName != nullptr && reinterpret_cast<uintptr_t>(wc->lpszMenuName) > 0xFFFF) {
        cls->menuName = wc->lpszMenuName;
    }
    cls->wc = *wc;
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    platform::Classes().push_back(std::move(cls));
    return TRUE;
}
