// Reads the files a script names and checks that each is what it claims to be.
#pragma once

#include <string>
#include <vector>

#include "script_model.h"

namespace rc {

struct CompiledScript {
    ResourceScript script;
    std::vector<std::string> bitmapData;  // file bytes, in script order
    std::vector<std::string> iconData;
    std::vector<std::string> inputs;  // every file read, for the build's dependencies
};

// Parses the script at `path` and reads every file it names. Throws
// ScriptError naming the script line of the first fault.
CompiledScript CompileScript(const std::string& path, const std::vector<std::string>& includeDirs);

}  // namespace rc
