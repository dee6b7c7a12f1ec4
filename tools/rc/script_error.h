// A fault in a resource script or in a file it names, reported as "file:line: message".
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {}
};

}  // namespace rc
