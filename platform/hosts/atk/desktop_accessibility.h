// Screen readers on the desktop: the platform's accessible tree offered to
// AT-SPI through ATK and its bridge, the bridge's D-Bus traffic served from
// the desktop host's wait.
#pragma once

#include <memory>

#include "platform/hosts/sdl/sdl_host.h"

namespace platform {

class AccessibilityBridge;

class DesktopAccessibility : public WaitSource {
public:
    // Starts the bridge once and has `host` serve it while it waits, when a
    // session bus is announced (the accessibility bus is found through it)
    // and NO_AT_BRIDGE is not 1; otherwise does nothing at all.
    explicit DesktopAccessibility(SdlHost& host);
    ~DesktopAccessibility() override;
    DesktopAccessibility(const DesktopAccessibility&) = delete;
    DesktopAccessibility& operator=(const DesktopAccessibility&) = delete;

    bool Running() const { return bridge_ != nullptr; }

    void Idle() override;
    void Prepare(std::vector<pollfd>* fds, int* timeout) override;
    bool Dispatch(const std::vector<pollfd>& fds) override;

private:
    SdlHost& host_;
    std::unique_ptr<AccessibilityBridge> bridge_;
};

}  // namespace platform
