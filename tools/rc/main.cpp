// quilvar-rc: compiles a resource script into a C++ source that embeds it.
//
//   quilvar-rc SCRIPT.rc -o OUT.cpp --header H --function F [-I DIR]... [--depfile OUT.d]
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "resource_files.h"
#include "script_error.h"
#include "source_writer.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: quilvar-rc SCRIPT.rc -o OUT.cpp --header HEADER --function NAME "
                 "[-I DIR]... [--depfile OUT.d]\n");
    return 2;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string script, output, header, function, depfile;
    std::vector<std::string> includeDirs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "-o" && hasValue)
            output = argv[++i];
        else if (arg == "--header" && hasValue)
            header = argv[++i];
        else if (arg == "--function" && hasValue)
            function = argv[++i];
        else if (arg == "--depfile" && hasValue)
            depfile = argv[++i];
        else if (arg == "-I" && hasValue)
            includeDirs.push_back(argv[++i]);
        else if (script.empty() && !arg.empty() && arg[0] != '-')
            script = arg;
        else
            return Usage();
    }
    if (script.empty() || output.empty() || header.empty() || function.empty())
        return Usage();

    try {
        rc::CompiledScript compiled = rc::CompileScript(script, includeDirs);
        if (!WriteText(output, rc::GenerateSource(compiled, header, function))) {
            std::fprintf(stderr, "quilvar-rc: cannot write %s\n", output.c_str());
            return 1;
        }
        if (!depfile.empty() && !WriteText(depfile, rc::GenerateDepfile(compiled, output))) {
            std::fprintf(stderr, "quilvar-rc: cannot write %s\n", depfile.c_str());
            return 1;
        }
    } catch (const rc::ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
