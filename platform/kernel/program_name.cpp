// The C library keeps the name the program was started by.
#include "platform/kernel/program_name.h"

#include <cerrno>

#include "platform/kernel.h"

namespace platform {

const char* ProgramName()
{
    return program_invocation_short_name;
}

}  // namespace platform

LPCSTR GetProgramName(void)
{
    return platform::ProgramName();
}
