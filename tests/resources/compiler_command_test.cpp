// The compiler as the build runs it: a faulty script makes it fail with the
// script's line on standard error, so the build stops there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// `status` is the exit code, or -1 when the command could not be started or did not exit normally.
// `errors` holds standard output and standard error together.
struct CommandResult {
    int status;
    std::string errors;
};

CommandResult Compile(const fs::path& script, const fs::path& output)
{
    // The single quotes keep a path with spaces one shell word. `2>&1` is needed because popen's
    // "r" mode hands over standard output alone.
    std::string command = std::string(QUILVAR_BINARY_DIR) + "/quilvar-rc '" + script.string() + "' -o '" +
                          output.string() + "' --header h.h --function Install -I " + QUILVAR_SOURCE_DIR +
                          " 2>&1";
    CommandResult run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    // A line over 255 characters arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.errors += buffer;
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux, exit code 1 comes back as 256. A
    // compiler killed by a signal becomes -1, which matches neither test.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CompilerCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("quilvar-rc-command-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(CompilerCommand, FaultyScriptFailsNamingTheLineAndWritesNothing)
{
    std::ofstream(dir / "broken.rc") << "// pictures\n\nA BITMAP \"missing.bmp\"\n";
    CommandResult run = Compile(dir / "broken.rc", dir / "out.cpp");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("broken.rc:3: cannot read"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir / "out.cpp"));
}

TEST_F(CompilerCommand, GoodScriptWritesTheSource)
{
    std::ofstream(dir / "good.bmp", std::ios::binary) << "BM" << std::string(60, '\0');
    std::ofstream(dir / "good.rc") << "A BITMAP \"good.bmp\"\n";
    CommandResult run = Compile(dir / "good.rc", dir / "out.cpp");
    EXPECT_EQ(run.status, 0) << run.errors;
    std::ifstream generated(dir / "out.cpp");
    std::string text((std::istreambuf_iterator<char>(generated)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("void Install()"), std::string::npos);
    EXPECT_NE(text.find("{\"A\", platform::ResourceType::Bitmap"), std::string::npos);
}

}  // namespace
