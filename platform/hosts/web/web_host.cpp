// The browser host.
#include "platform/hosts/web/web_host.h"

#include <algorithm>
#include <string>

#include "platform/kernel/windows1252.h"
#include "platform/user/input.h"
#include "platform/user/message_clock.h"
#include "platform/user/window_frame.h"

// The page's side, in web_host.js.
extern "C" {
void quilvar_host_attach(int width, int height);
void quilvar_host_detach();
// Returns at once when an event is waiting, else gives the browser its turn
// until one comes or `milliseconds` have passed (forever when negative).
void quilvar_host_wait(int milliseconds);
// Takes the oldest event into four numbers: kind, x, y, value; false when none waits.
int quilvar_host_next_event(int* event);
void quilvar_host_present(const void* rgba, int width, int height);
void quilvar_host_title(const char* utf8);
// Gives the keyboard back to the page.
void quilvar_host_leave();
// Tells the page the place shown (UTF-8, words separated by '\n').
void quilvar_host_place(const char* utf8);
// Takes the place the page asks for into `buffer` (Windows-1252); its length.
int quilvar_host_take_place(char* buffer, int size);
}

namespace platform {
namespace {

// What web_host.js sends.
enum EventKind { kMouseMove = 1, kButtonDown, kButtonUp, kWheel, kKeyDown, kKeyUp, kPlace };

// The longest place the page may ask for.
constexpr int kPlaceSize = 1024;

UINT ButtonMessage(int button, bool down)
{
    if (button == 0)
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (button == 2)
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    return 0;
}

RECT ClientOnScreen(HWND topLevel)
{
    RECT r;
    GetWindowRect(topLevel, &r);
    return r;
}

POINT InClient(HWND topLevel, POINT screen)
{
    RECT r = ClientOnScreen(topLevel);
    return POINT{screen.x - r.left, screen.y - r.top};
}

// The main window when it is active with no dialog open, else 0.
HWND FreeMainWindow()
{
    HWND active = GetActiveWindow();
    return active != 0 && GetParent(active) == 0 && IsWindowEnabled(active) ? active : 0;
}

// Escape means nothing to a main window with no dialog open: there it is the
// keyboard's way out of the program to the rest of the page, which Tab is not.
bool LeavesTheProgram(WORD vk)
{
    return vk == VK_ESCAPE && FreeMainWindow() != 0;
}

}  // namespace

struct WebHost::Event {
    int kind, x, y, value;
};

WebHost::WebHost() : screen_(640, 480), previous_(&CurrentHost())
{
    UseHost(this);
    quilvar_host_attach(screen_.Width(), screen_.Height());
}

WebHost::~WebHost()
{
    quilvar_host_detach();
    UseHost(previous_);
}

void WebHost::WindowCreated(HWND topLevel, const RECT&)
{
    screen_.Add(topLevel);
    changed_ = true;
}

void WebHost::WindowDestroyed(HWND topLevel)
{
    screen_.Remove(topLevel);
    if (pressed_ == topLevel)
        pressed_ = 0;
    if (dragged_ == topLevel)
        dragged_ = 0;
    if (menuPressed_ == topLevel)
        menuPressed_ = 0;
    changed_ = true;
}

void WebHost::WindowShown(HWND topLevel, bool visible)
{
    if (visible)
        screen_.Raise(topLevel);
    changed_ = true;
}

void WebHost::WindowRaised(HWND topLevel)
{
    screen_.Raise(topLevel);
    changed_ = true;
}

void WebHost::WindowRetitled(HWND topLevel, LPCSTR caption)
{
    // The main window's caption is the page's title; a dialog's is drawn in its frame.
    if (GetParent(topLevel) == 0)
        quilvar_host_title(Windows1252ToUtf8(caption).c_str());
    changed_ = true;
}

void WebHost::ShowChanges()
{
    if (!changed_)
        return;
    changed_ = false;
    const std::vector<uint32_t>& rgba = screen_.Compose();
    quilvar_host_present(rgba.data(), screen_.Width(), screen_.Height());
}

void WebHost::Press(POINT at, UINT message)
{
    ++buttonsHeld_;
    if (pressed_ != 0) {
        POINT local = InClient(pressed_, at);
        MouseInput(pressed_, message, local.x, local.y);
        return;
    }
    if (dragged_ != 0)
        return;
    HWND hwnd = screen_.WindowAt(at);
    if (hwnd == 0)
        return;
    // As a window manager does: the window clicked becomes the active one
    // (a window disabled by its dialog passes that on to the dialog).
    if (hwnd != GetActiveWindow())
        ActivateInput(hwnd);
    switch (FramePartAt(hwnd, at)) {
    case FramePart::Client: {
        pressed_ = hwnd;
        POINT local = InClient(hwnd, at);
        MouseInput(hwnd, message, local.x, local.y);
        break;
    }
    case FramePart::SystemMenu:
        // A double click on the system-menu box closes the window, as the
        // close box of a window manager would.
        if (message == WM_LBUTTONDOWN) {
            const DWORD now = MessageTime();
            if (menuPressed_ == hwnd && now - menuPressedAt_ <= GetDoubleClickTime()) {
                menuPressed_ = 0;
                CloseInput(hwnd);
            } else {
                menuPressed_ = hwnd;
                menuPressedAt_ = now;
            }
        }
        break;
    case FramePart::Caption:
        if (message == WM_LBUTTONDOWN && IsWindowEnabled(hwnd)) {
            dragged_ = hwnd;
            grip_ = InClient(hwnd, at);
        }
        break;
    default:
        break;
    }
}

void WebHost::Release(POINT at, UINT message)
{
    buttonsHeld_ = std::max(0, buttonsHeld_ - 1);
    if (pressed_ != 0) {
        POINT local = InClient(pressed_, at);
        MouseInput(pressed_, message, local.x, local.y);
    }
    if (buttonsHeld_ == 0)
        pressed_ = dragged_ = 0;
}

void WebHost::Move(POINT at)
{
    if (dragged_ != 0) {
        // The point taken follows the pointer, which stays on the screen:
        // the caption can always be taken again.
        at.x = std::clamp(at.x, 0, screen_.Width() - 1);
        at.y = std::clamp(at.y, 0, screen_.Height() - 1);
        RECT r = ClientOnScreen(dragged_);
        MoveWindow(dragged_, at.x - grip_.x, at.y - grip_.y, r.right - r.left, r.bottom - r.top, TRUE);
        changed_ = true;
        return;
    }
    HWND target = pressed_;
    if (target == 0 && buttonsHeld_ == 0) {
        HWND under = screen_.WindowAt(at);
        if (under != 0 && FramePartAt(under, at) == FramePart::Client)
            target = under;
    }
    if (target != 0) {
        POINT local = InClient(target, at);
        MouseInput(target, WM_MOUSEMOVE, local.x, local.y);
    }
}

void WebHost::Handle(const Event& event)
{
    const POINT at{event.x, event.y};
    switch (event.kind) {
    case kMouseMove:
        Move(at);
        break;
    case kButtonDown:
    case kButtonUp: {
        const bool down = event.kind == kButtonDown;
        const UINT message = ButtonMessage(event.value, down);
        if (message != 0) {
            if (down)
                Press(at, message);
            else
                Release(at, message);
        }
        break;
    }
    case kWheel: {
        HWND under = screen_.WindowAt(at);
        if (under != 0 && FramePartAt(under, at) == FramePart::Client) {
            POINT local = InClient(under, at);
            WheelInput(under, local.x, local.y, event.value * WHEEL_DELTA);
        }
        break;
    }
    case kKeyDown:
    case kKeyUp: {
        const WORD vk = static_cast<WORD>(event.value);
        if (event.kind == kKeyDown && LeavesTheProgram(vk)) {
            leftOn_ = vk;
            quilvar_host_leave();
            break;
        }
        // The release of the key that left is not the program's either.
        if (event.kind == kKeyUp && vk == leftOn_) {
            leftOn_ = 0;
            break;
        }
        KeyInput(event.kind == kKeyDown ? WM_KEYDOWN : WM_KEYUP, vk);
        break;
    }
    case kPlace:
        GoToPlace();
        break;
    default:
        break;
    }
}

void WebHost::ReportPlace()
{
    if (places_.current == nullptr)
        return;
    std::string now = places_.current();
    if (now == reported_)
        return;
    reported_ = now;
    quilvar_host_place(Windows1252ToUtf8(now.c_str()).c_str());
}

void WebHost::GoToPlace()
{
    char buffer[kPlaceSize];
    const int length = quilvar_host_take_place(buffer, kPlaceSize);
    HWND main = FreeMainWindow();
    if (places_.go != nullptr && main != 0)
        places_.go(main, std::string(buffer, static_cast<size_t>(length)));
    // The page hears where the program is, whether it went or not.
    reported_.clear();
}

void WebHost::WaitForInput(DWORD milliseconds)
{
    // What a reader is told changes only with what the screen shows (the
    // focus, a selection and a scroll are drawn too): a mouse moved over it
    // costs no description. The frame goes first, the description after it.
    const bool changed = changed_;
    ShowChanges();
    if (changed)
        accessible_.Tell();
    ReportPlace();
    quilvar_host_wait(milliseconds == kForever ? -1
                                               : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF)));
    int raw[4];
    while (quilvar_host_next_event(raw))
        Handle(Event{raw[0], raw[1], raw[2], raw[3]});
}

}  // namespace platform
