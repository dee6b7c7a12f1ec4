/*
 * Keeps a pointer to the installed host, owned elsewhere, and uses a static ConsoleHost while it
 * is null.
 */
#include "platform/host/host.h"

#include "platform/host/console/console_host.h"

namespace platform {

namespace {

Host* installed = nullptr;

}  // namespace

Host& CurrentHost()
{
    static ConsoleHost console;
    return installed ? *installed : console;
}

void UseHost(Host* host)
{
    installed = host;
}

}  // namespace platform
