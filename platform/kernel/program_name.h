// The name the program was started by (its file name, without the folder),
// which the platform's own messages on standard error start with. The
// program reads it through GetProgramName.
#pragma once

#include <string>

namespace platform {

const char* ProgramName();
// The program's own file with its folder, empty when the system cannot tell
// it; the programs find the sample beside it.
std::string ProgramFile();

}  // namespace platform
