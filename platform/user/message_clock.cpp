#include "platform/user/message_clock.h"

#include <chrono>

namespace platform {
namespace {

// The message clock: real milliseconds since the platform started, or, for
// a scripted host, a count that moves only when the script lets time pass.
struct MessageClock {
    bool scripted = false;
    DWORD offset = 0;  // added to the real time, or the scripted time itself
};

MessageClock& Clock()
{
    static MessageClock clock;
    return clock;
}

DWORD RealMilliseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

DWORD MessageTime()
{
    MessageClock& clock = Clock();
    return clock.scripted ? clock.offset : RealMilliseconds() + clock.offset;
}

void UseScriptedTime(bool scripted)
{
    MessageClock& clock = Clock();
    if (clock.scripted == scripted)
        return;
    // The clock goes on from where it stands, so that no interval jumps.
    DWORD now = MessageTime();
    clock.scripted = scripted;
    clock.offset = scripted ? now : now - RealMilliseconds();
}

void AdvanceMessageTime(DWORD milliseconds)
{
    Clock().offset += milliseconds;
}

}  // namespace platform
