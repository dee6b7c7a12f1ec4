// KeepOffAbsentSessionBus.
#include "platform/hosts/sdl/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Where D-Bus looks for the user's bus before it launches anything.
bool UserBusRuns()
{
    if (!IsSet("XDG_RUNTIME_DIR"))
        return false;
    std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat st;
    return stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

void KeepOffAbsentSessionBus()
{
    if (IsSet("DBUS_SESSION_BUS_ADDRESS") || UserBusRuns())
        return;
    // An address of no known kind: the connection fails without a search.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace platform
