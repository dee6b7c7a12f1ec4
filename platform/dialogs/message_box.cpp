// MessageBox: every box is logged, then offered to the host; a host that does
// not answer it itself gets the box shown as a window of the platform's own.
#include <string>

#include "platform/dialogs/box_window.h"
#include "platform/dialogs/shown_boxes.h"
#include "platform/host/host.h"
#include "platform/user.h"

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (owner && !IsWindow(owner)) owner = 0;

    platform::ShownBox shown{owner, caption, text, style, {}};
    for (const platform::BoxButton& button : platform::BoxButtons(style)) {
        shown.buttons.emplace_back(button.label);
    }
    platform::RecordShownBox(std::move(shown));

    int answer = platform::CurrentHost().ShowMessageBox(owner, text, caption, style);
    return answer != 0 ? answer : platform::ShowBoxWindow(owner, text, caption, style);
}
