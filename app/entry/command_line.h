// What every shipped program (quilvar, quilvar-shot, quilvar-check) takes
// before its own arguments, written once: --help prints the usage,
// --version the name, the version, the copyright and the licence, and "--"
// makes every argument after it an operand, even one that starts with "-".
#pragma once

#include <string>
#include <vector>

struct Argument {
    std::string text;
    // It starts with "-", is not "-" alone, and comes before "--".
    bool option;
};

// The arguments after the program's name, "--" dropped. When --help or
// --version comes before "--", wherever it is among them, prints the usage or
// the version text on standard output and returns false: the program then
// ends with 0.
bool ReadArguments(int argc, char** argv, const char* program, const char* usage,
                   std::vector<Argument>* arguments);
