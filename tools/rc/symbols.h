// Named integer constants of a resource script: its own #define lines and
// those of the headers it includes (for the window and control style names).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "script_lexer.h"

namespace rc {

class Symbols {
public:
    void Define(const std::string& name, uint32_t value) { values_[name] = value; }
    std::optional<uint32_t> Find(const std::string& name) const;

    // Takes every "#define NAME value" of a header whose value is an integer
    // expression, following its #include "..." lines; everything else in a
    // header is C code and is skipped. Returns the files read, for the build's
    // dependency list. Throws ScriptError if the header cannot be read.
    std::vector<std::string> ReadHeader(const std::string& path, const std::string& includedFrom,
                                        int includedAtLine);

private:
    void ReadHeaderOnce(const std::string& path, const std::string& includedFrom, int includedAtLine,
                        std::vector<std::string>* read);

    std::map<std::string, uint32_t> values_;
};

// Evaluates an integer expression: numbers, defined names, '|' and parentheses.
// `pos` starts at the expression and is left after it. Throws ScriptError.
uint32_t EvaluateExpression(const std::vector<Token>& tokens, size_t* pos, const Symbols& symbols,
                            const std::string& file);

// Reads a whole file; false if it cannot be read.
bool ReadFile(const std::string& path, std::string* contents);

}  // namespace rc
