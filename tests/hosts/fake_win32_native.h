// A stand-in for the Windows host's system side, so that the host itself
// runs on Linux: the test says what the system would send, and when.
#pragma once

#include <functional>
#include <vector>

#include "platform/hosts/win32/win32_native.h"

namespace fake_system {

// The host, as the system's side sees it once started.
platform::win32::Listener* Listener();
// The native window made for a window of ours, or null.
void* NativeOf(unsigned window);
// What the system sends at the host's next wait, in order.
void SendAtNextWait(std::function<void()> event);
// What the system sends while it shows a window, inside the call that shows
// it (as Windows sends its activation and size messages).
void SendWhileShowing(std::function<void()> event);
// The size of the screen the host starts on.
void SetScreen(int width, int height);

}  // namespace fake_system
