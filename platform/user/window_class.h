// Registered window classes, looked up by name without regard to case.
#pragma once

#include <string>

#include "platform/user.h"

namespace platform {

struct WindowClass {
    std::string name;
    std::string menuName;
    WNDCLASS wc;  // lpszClassName and lpszMenuName point into the strings above
};

// The class of that name, or null. Registers the standard controls first.
const WindowClass* FindWindowClass(LPCSTR name);

}  // namespace platform
