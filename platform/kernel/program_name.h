// The name the program was started by (its file name, without the folder),
// which the platform's own messages on standard error start with. The
// program reads it through GetProgramName.
#pragma once

namespace platform {

const char* ProgramName();

}  // namespace platform
