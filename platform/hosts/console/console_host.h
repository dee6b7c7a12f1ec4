// The host of command-line tools: no windows, message boxes written as one
// line to a stream and answered with the box's first button.
#pragma once

#include <cstdio>

#include "platform/host.h"

namespace platform {

class ConsoleHost : public Host {
public:
    explicit ConsoleHost(std::FILE* out = stderr) : out_(out) {}

    // Writes "program: Caption: Text" in UTF-8 and returns FirstButtonOf(style).
    int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) override;

private:
    std::FILE* out_;
};

// The answer of a box whose first button is pressed: IDOK for MB_OK and
// MB_OKCANCEL, IDYES for MB_YESNO and MB_YESNOCANCEL, and so on.
int FirstButtonOf(UINT style);

}  // namespace platform
