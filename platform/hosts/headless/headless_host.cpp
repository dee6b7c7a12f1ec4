// The headless host: script, message box log and pixels.
#include "platform/hosts/headless/headless_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/program_name.h"
#include "platform/user/framebuffer.h"
#include "platform/user/input.h"
#include "platform/user/message_clock.h"

namespace platform {
namespace {

// Only the low four bits choose the button set; icon and default-button flags above them are
// ignored.
int FirstButtonOf(UINT style)
{
    switch (style & 0x0F) {
    case 2:
        return IDABORT;  // abort, retry, ignore
    case 3:              // yes, no, cancel
    case MB_YESNO:
        return IDYES;
    case 5:
        return IDRETRY;  // retry, cancel
    default:
        return IDOK;
    }
}

}  // namespace

// The host in use is remembered before this one takes its place, so the destructor can put it
// back. Nested hosts must therefore end in reverse order.
HeadlessHost::HeadlessHost(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), previous_(&CurrentHost())
{
    UseHost(this);
    UseScriptedTime(true);
}

HeadlessHost::~HeadlessHost()
{
    UseScriptedTime(false);
    UseHost(previous_);
}

// Runs when a step is played, not when it is queued, so window 0 means the window active at that
// moment, perhaps one opened by an earlier step. The point is moved from the window's client area
// to its top-level window; if that fails, the input is dropped.
void HeadlessHost::SendMouse(HWND window, UINT message, int x, int y)
{
    if (window == 0)
        window = GetActiveWindow();
    POINT at{x, y};
    if (!ClientToTopLevel(window, &at))
        return;
    MouseInput(TopLevelWindowOf(window), message, at.x, at.y);
}

void HeadlessHost::Click(HWND window, int x, int y)
{
    // Press and release share one step, so the message loop does not run between them; MouseDown
    // and MouseUp queue them as two.
    Then([=] {
        SendMouse(window, WM_LBUTTONDOWN, x, y);
        SendMouse(window, WM_LBUTTONUP, x, y);
    });
}

void HeadlessHost::MouseDown(HWND window, int x, int y)
{
    Then([=] { SendMouse(window, WM_LBUTTONDOWN, x, y); });
}

void HeadlessHost::MouseUp(HWND window, int x, int y)
{
    Then([=] { SendMouse(window, WM_LBUTTONUP, x, y); });
}

void HeadlessHost::MouseMove(HWND window, int x, int y)
{
    Then([=] { SendMouse(window, WM_MOUSEMOVE, x, y); });
}

void HeadlessHost::RightClick(HWND window, int x, int y)
{
    Then([=] {
        SendMouse(window, WM_RBUTTONDOWN, x, y);
        SendMouse(window, WM_RBUTTONUP, x, y);
    });
}

void HeadlessHost::KeyDown(WORD virtualKey)
{
    Then([=] { KeyInput(WM_KEYDOWN, virtualKey); });
}

void HeadlessHost::KeyUp(WORD virtualKey)
{
    Then([=] { KeyInput(WM_KEYUP, virtualKey); });
}

void HeadlessHost::Key(WORD virtualKey)
{
    Then([=] {
        KeyInput(WM_KEYDOWN, virtualKey);
        KeyInput(WM_KEYUP, virtualKey);
    });
}

void HeadlessHost::Char(BYTE character)
{
    Then([=] { CharInput(character); });
}

void HeadlessHost::PressCloseBox(HWND topLevel)
{
    Then([=] { CloseInput(topLevel != 0 ? topLevel : GetActiveWindow()); });
}

void HeadlessHost::SwitchAway(HWND topLevel)
{
    Then([=] { DeactivateInput(topLevel != 0 ? topLevel : GetActiveWindow()); });
}

void HeadlessHost::SwitchBack(HWND topLevel)
{
    // A 0 is passed on as it is; unlike in SwitchAway, no active window is looked up.
    Then([=] { ActivateInput(topLevel); });
}

void HeadlessHost::Wait(DWORD milliseconds)
{
    Then([=] { AdvanceMessageTime(milliseconds); });
}

// Steps play in the order they were added, one for each WaitForInput call. The input methods above
// queue through here and return before anything happens.
void HeadlessHost::Then(std::function<void()> step)
{
    script_.push_back(std::move(step));
}

void HeadlessHost::AnswerNextMessageBox(int answer)
{
    answers_.push_back(answer);
}

int HeadlessHost::ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    // Queued answers are used up in order before the default applies. With IDNO and kFirstButton
    // queued, two MB_YESNO boxes get IDNO, then IDYES.
    int answer = defaultAnswer_;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (answer == kFirstButton)
        answer = FirstButtonOf(style);
    // Records the button actually returned, not kFirstButton. Null strings become empty, as a
    // std::string cannot be built from null.
    boxes_.push_back(MessageBoxRecord{owner, caption != nullptr ? caption : "", text != nullptr ? text : "",
                                      style, answer});
    return answer;
}

COLORREF HeadlessHost::Pixel(HWND window, int x, int y) const
{
    const Surface* fb = FramebufferOf(window);
    POINT at{x, y};
    // The pixels belong to the top-level window, so a child's point is shifted before the bounds
    // are tested.
    if (fb == nullptr || !ClientToTopLevel(window, &at))
        return kNoPixel;
    if (at.x < 0 || at.y < 0 || at.x >= fb->width || at.y >= fb->height)
        return kNoPixel;
    return fb->At(at.x, at.y);
}

const Surface* HeadlessHost::Framebuffer(HWND window) const
{
    return FramebufferOf(window);
}

bool HeadlessHost::SavePng(HWND window, const std::string& path) const
{
    const Surface* fb = FramebufferOf(window);
    return fb != nullptr && WritePng(*fb, path);
}

void HeadlessHost::Present(HWND topLevel, const Surface&)
{
    // Only counts; Pixel and SavePng read the framebuffer itself.
    ++presents_[topLevel];
}

int HeadlessHost::PresentCount(HWND topLevel) const
{
    // Uses find because indexing would add an entry, which a const method cannot do.
    auto found = presents_.find(topLevel);
    return found == presents_.end() ? 0 : found->second;
}

void HeadlessHost::WaitForInput(DWORD /*milliseconds*/)
{
    if (script_.empty()) {
        std::fprintf(stderr,
                     "%s: the headless host's message loop waits for input but the script is "
                     "exhausted; end the script with a step that closes the window or posts the quit "
                     "request\n",
                     ProgramName());
        std::abort();
    }
    // Taken off the script before it runs: a step may start a message loop of its own that calls
    // back here, and that call must get the next step, not this one again.
    auto step = std::move(script_.front());
    script_.pop_front();
    step();
}

}  // namespace platform
