/*
 * Replaces the native window layer with records in memory, so that hosts can be tested without a
 * real desktop. Tests queue events, which run when the host calls Show or Wait, and reach the host
 * through the listener it gave to Start. The state is shared by the whole program, so windows and
 * unrun events outlast a Native object.
 */
#include "tests/hosts/fake_win32_native.h"

#include <map>
#include <memory>

namespace {

platform::win32::Listener* listener = nullptr;
platform::win32::Box screen{0, 0, 1280, 960};
std::vector<std::function<void()>> atNextWait;
std::vector<std::function<void()>> whileShowing;
// Each native window is the address of its entry: the window of ours.
std::map<unsigned, std::unique_ptr<unsigned>> windows;

void RunAll(std::vector<std::function<void()>>& events)
{
    // Taking the events out first lets one of them queue another: it lands in the emptied list and
    // runs next time, without disturbing this loop.
    std::vector<std::function<void()>> now;
    now.swap(events);
    for (auto& event : now)
        event();
}

}  // namespace

namespace fake_system {

platform::win32::Listener* Listener()
{
    return listener;
}

void* NativeOf(unsigned window)
{
    auto found = windows.find(window);
    return found == windows.end() ? nullptr : found->second.get();
}

void SendAtNextWait(std::function<void()> event)
{
    atNextWait.push_back(std::move(event));
}

void SendWhileShowing(std::function<void()> event)
{
    whileShowing.push_back(std::move(event));
}

void SetScreen(int width, int height)
{
    screen = platform::win32::Box{0, 0, width, height};
}

}  // namespace fake_system

namespace platform::win32 {

bool Native::Start(win32::Listener* given, std::string*)
{
    listener = given;
    return true;
}

Native::~Native()
{
    listener = nullptr;
}

Box Native::Screen() const
{
    return screen;
}

Box Native::WorkArea() const
{
    return screen;
}

void* Native::Create(unsigned window, Kind, void*, const Box&)
{
    windows[window] = std::make_unique<unsigned>(window);
    return windows[window].get();
}

void Native::Destroy(void* native)
{
    // The number is read from the entry before erasing frees it.
    windows.erase(*static_cast<unsigned*>(native));
}

void Native::Show(void*, bool visible, bool)
{
    // Hiding a window leaves the events queued.
    if (visible)
        RunAll(whileShowing);
}

void Native::Place(void*, const Box&, bool) {}
void Native::Retitle(void*, const std::string&) {}
void Native::Raise(void*) {}
void Native::SetIcon(void*, const std::vector<std::uint32_t>&, int) {}
void Native::Redraw(void*) {}

void Native::Wait(long long)
{
    // Returns at once, whatever time was asked for.
    RunAll(atNextWait);
}

}  // namespace platform::win32
