// The log of every message box shown, for tests to read.
#pragma once

#include <string>
#include <vector>

#include "platform/win16.h"

namespace platform {

struct ShownBox {
    HWND owner;
    std::string caption;
    std::string text;
    UINT style;
    std::vector<std::string> buttons;  // labels, left to right
};

// Every box MessageBox was asked for, oldest first, whoever answered it.
const std::vector<ShownBox>& ShownBoxes();
void ForgetShownBoxes();

void RecordShownBox(ShownBox box);

}  // namespace platform
