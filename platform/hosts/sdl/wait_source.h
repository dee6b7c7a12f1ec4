// Something besides the display that the desktop host's wait serves: a
// connection of another library that needs its descriptors polled and its
// work done while the program waits for input.
#pragma once

#include <poll.h>

#include <vector>

namespace platform {

class WaitSource {
public:
    virtual ~WaitSource() = default;
    // The program has nothing left to do: every change is made and drawn.
    virtual void Idle() = 0;
    // Before each poll: adds the descriptors to watch and lowers `timeout`
    // (milliseconds) to the longest it may wait.
    virtual void Prepare(std::vector<pollfd>* fds, int* timeout) = 0;
    // After the poll, with what it found of every descriptor; true when the
    // work done handed input to the platform, which ends the wait.
    virtual bool Dispatch(const std::vector<pollfd>& fds) = 0;
};

}  // namespace platform
