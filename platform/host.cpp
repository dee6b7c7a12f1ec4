/*
 * Keeps a pointer to the installed host, which must stay alive while installed, and falls back to
 * a plain Host when the pointer is null.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/program_name.h"

namespace platform {

namespace {

Host* installed = nullptr;

}  // namespace

void Host::WaitForInput(DWORD /*milliseconds*/)
{
    std::fprintf(stderr, "%s: a message loop waits for input, but this host has none\n", ProgramName());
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
