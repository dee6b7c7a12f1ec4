// The host: where the platform's pixels and input meet the outside world.
#pragma once

#include "../types.h"

namespace platform {

class Host {
public:
    virtual ~Host() = default;

    // Answers a message box itself and returns the button pressed, or 0 to
    // have the platform show the box as a window of its own.
    virtual int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) = 0;
};

// The host in use; the console host until another is installed.
Host& CurrentHost();
void UseHost(Host* host);

}  // namespace platform
