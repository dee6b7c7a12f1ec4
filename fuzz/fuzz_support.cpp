/*
 * Holds the process-wide state behind the fuzzers: the path of the private folder, the directory
 * the process started in and one message-box host. Enter has to fill in both paths before an
 * InFolder is constructed, because entering and leaving only switch between the stored values.
 * ArmFailure turns a hash of the input into the ordinal of one read or allocation and passes it to
 * the platform hooks, and Disarm passes them zero again. Setup errors exit with status 1, while a
 * failed check ends in a trap.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"

namespace fuzzing {

namespace {

std::string folder;
std::filesystem::path started;
SilentHost host;

void LeaveFolder()
{
    if (chdir(started.c_str()) != 0) {
        std::perror(started.c_str());
        std::exit(1);
    }
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

uint32_t Hash(const uint8_t* data, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; i++)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

}  // namespace

void Enter(const char* fuzzer)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quilvar-" + fuzzer + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("quilvar fuzzer: private folder");
        std::exit(1);
    }
    folder = pattern;
    started = std::filesystem::current_path();
    std::atexit(RemoveFolder);
    // A sanitizer that stops the process in the middle of an input leaves
    // libFuzzer in the private folder when it writes the reproducer.
    std::fprintf(stderr, "%s: inputs go to %s; give -artifact_prefix an absolute path\n", fuzzer,
                 folder.c_str());
    platform::UseHost(&host);
}

InFolder::InFolder()
{
    if (chdir(folder.c_str()) != 0) {
        std::perror(folder.c_str());
        std::exit(1);
    }
}

InFolder::~InFolder()
{
    LeaveFolder();
}

SilentHost& Host()
{
    return host;
}

void WriteInput(const char* name, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(name, "wb");
    // An empty input skips fwrite, and fclose is checked because buffered bytes may fail only when
    // flushed.
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

void Fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::fputs("quilvar fuzzer: check failed: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    // A trap runs no destructors, so a live InFolder would not switch back by itself.
    LeaveFolder();
    __builtin_trap();
}

bool ArmFailure(const uint8_t* data, size_t size, DWORD allocations, DWORD reads)
{
    uint32_t h = Hash(data, size);
    bool preferRead = (h & 1) != 0;
    // The lowest bit has chosen the kind, so the rest picks the ordinal: hash 13 with 4 reads
    // leaves 6, and 1 + 6 % 4 fails the third read.
    h >>= 1;
    if (reads > 0 && (preferRead || allocations == 0)) {
        platform::FailRead(1 + h % reads);
        return true;
    }
    if (allocations > 0) {
        platform::FailAllocation(1 + h % allocations);
        return true;
    }
    return false;
}

void Disarm()
{
    platform::FailAllocation(0);
    platform::FailRead(0);
}

}  // namespace fuzzing
