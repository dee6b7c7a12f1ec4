// The system keeps the name the program was started by.
#include "platform/kernel/program_name.h"

#include "platform/kernel.h"
#include "platform/kernel/system/system.h"

namespace platform {

const char* ProgramName()
{
    return system::ProgramName();
}

std::string ProgramFile()
{
    return system::ProgramFile();
}

}  // namespace platform

LPCSTR GetProgramName(void)
{
    return platform::ProgramName();
}
