// The end of the program when its display goes.
#pragma once

namespace platform {

// Tells on standard error, in one line, that the display was lost and why,
// and ends the program with exit code 1. The event loop and the watch of
// the compositor's connection may both find the loss at once: the first
// tells it, a second waits for the end.
[[noreturn]] void EndForLostDisplay(const char* why);

}  // namespace platform
