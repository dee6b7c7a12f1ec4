// The D-Bus session bus, which SDL connects to whenever its video starts.
#pragma once

namespace platform {

// The program asks nothing of the session bus: it reads keys, not text
// composed by an input method, and lets the screen saver run. Where no
// session bus is announced (no DBUS_SESSION_BUS_ADDRESS, no bus socket in
// XDG_RUNTIME_DIR), D-Bus would start a helper process (dbus-launch) to find
// or start one; the process's own address is then set to one that refuses at
// once. Called before SDL starts.
void KeepOffAbsentSessionBus();

}  // namespace platform
