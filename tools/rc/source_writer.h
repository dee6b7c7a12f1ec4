// Writes the C++ source that embeds a compiled script: the file bytes, the
// dialog templates and the table handed to platform::InstallResources.
#pragma once

#include <string>

#include "resource_files.h"

namespace rc {

// `header` is included by the generated file and declares `function`, which
// installs the table.
std::string GenerateSource(const CompiledScript& compiled, const std::string& header,
                           const std::string& function);

// A make-style dependency line: `target` depends on every input read.
std::string GenerateDepfile(const CompiledScript& compiled, const std::string& target);

}  // namespace rc
