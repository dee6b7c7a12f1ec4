// The log of every message box shown.
#include "platform/dialogs/shown_boxes.h"

namespace platform {
namespace {

std::vector<ShownBox>& Log() {
    static std::vector<ShownBox> log;
    return log;
}

}  // namespace

const std::vector<ShownBox>& ShownBoxes() {
    return Log();
}

void ForgetShownBoxes() {
    Log().clear();
}

void RecordShownBox(ShownBox box) {
    Log().push_back(std::move(box));
}

}  // namespace platform
