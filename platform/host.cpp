#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

Host* installed = nullptr;

}  // namespace

void Host::WaitForInput(DWORD /*milliseconds*/)
{
    std::fputs("quilvar: a message loop waits for input, but this host has none\n", stderr);
    std::abort();
}

Host& CurrentHost()
{
    static Host none;
    return installed ? *installed : none;
}

void UseHost(Host* host)
{
    installed = host;
}

}  // namespace platform
