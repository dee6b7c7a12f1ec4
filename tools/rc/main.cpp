// quilvar-rc: compiles a resource script into a C++ source that embeds it.
//
//   quilvar-rc SCRIPT.rc -o OUT.cpp --header H --function F [-I DIR]... [--depfile OUT.d]
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "resource_files.h"
#include "script_error.h"
#include "source_writer.h"

namespace {

const char kUsage[] =
    "usage: quilvar-rc SCRIPT.rc -o OUT.cpp --header HEADER --function NAME [-I DIR]... [--depfile OUT.d]\n"
    "Compiles a resource script and the files it names into a C++ source that embeds\n"
    "them and registers them when the function NAME (declared in HEADER) is called.\n"
    "\n"
    "  -o OUT.cpp         the source to write\n"
    "  --header HEADER    the header the source includes for NAME\n"
    "  --function NAME    the function that registers the resources\n"
    "  -I DIR             a folder to look for the script's files in (repeatable)\n"
    "  --depfile OUT.d    also write the files read, for the build system\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n";

// Returns the exit code so that main can report and leave in one statement; 2 tells a wrong
// command line from a failed compilation, which gives 1.
int UsageError(const std::string& problem)
{
    std::fprintf(stderr, "quilvar-rc: %s (see quilvar-rc --help)\n", problem.c_str());
    return 2;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test pushes out what is still buffered, so a write that fails only then
    // also counts.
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
        // Acts as soon as it is reached, before the required options are checked, so it works
        // without a script; a mistake earlier on the command line is still reported first.
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("quilvar-rc %s\n", QUILVAR_VERSION);
            return 0;
        }
        // Null for anything that is not an option with a single value. -I also takes a value but
        // collects them in a list, so it is handled apart.
        std::string* value = arg == "-o"           ? &output
                             : arg == "--header"   ? &header
                             : arg == "--function" ? &function
                             : arg == "--depfile"  ? &depfile
                                                   : nullptr;
        if (value != nullptr || arg == "-I") {
            if (i + 1 == argc)
                return UsageError(arg + " needs a value");
            if (value != nullptr)
                *value = argv[++i];
            else
                includeDirs.push_back(argv[++i]);
        } else if (!arg.empty() && arg[0] == '-') {
            return UsageError("unknown option " + arg);
        } else if (!script.empty()) {
            return UsageError("one resource script only; also given " + arg);
        } else {
            script = arg;
        }
    }
    if (script.empty())
        return UsageError("no resource script given");
    // The depfile is optional and so not listed. The first element spells out std::pair because
    // the type of the list is deduced from it.
    for (auto [given, option] :
         {std::pair{&output, "-o"}, {&header, "--header"}, {&function, "--function"}}) {
        if (given->empty())
            return UsageError(std::string("no ") + option + " given");
    }

    try {
        rc::CompiledScript compiled = rc::CompileScript(script, includeDirs);
        // The source is generated in full before WriteText opens the output, so a ScriptError
        // leaves an existing output file as it was.
        if (!WriteText(output, rc::GenerateSource(compiled, header, function))) {
            std::fprintf(stderr, "quilvar-rc: cannot write %s\n", output.c_str());
            return 1;
        }
        // Written last: when this fails the output is already in place, but the exit code still
        // reports failure.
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
