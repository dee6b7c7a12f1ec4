/*
 * Sorts a program's arguments into options and operands, and answers --help and --version itself.
 */
#include "app/entry/command_line.h"

#include <cstdio>

#include "resources/quilvar_version.h"

bool ReadArguments(int argc, char** argv, const char* program, const char* usage,
                   std::vector<Argument>* arguments)
{
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options && arg == "--help") {
            std::fputs(usage, stdout);
            return false;
        }
        if (options && arg == "--version") {
            std::printf("%s " QUILVAR_VERSION "\n" QUILVAR_COPYRIGHT_TEXT, program);
            return false;
        }
        // Only the first "--" is dropped; a second one is kept as an operand.
        if (options && arg == "--")
            options = false;
        else
            arguments->push_back({arg, options && arg.size() > 1 && arg[0] == '-'});
    }
    return true;
}
