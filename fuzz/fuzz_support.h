// What the fuzzers share: a private folder to run in, a host that answers
// message boxes silently, the check that stops a run, and the choice of a
// failure to inject into the second pass over each input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"
#include "platform/win16.h"

namespace fuzzing {

// Answers every box with OK and counts them.
class SilentHost : public platform::Host {
public:
    int ShowMessageBox(HWND, LPCSTR, LPCSTR, UINT) override
    {
        ++boxes;
        return IDOK;
    }
    int boxes = 0;
};

// Makes a new temporary folder (removed at a normal exit) for the inputs and
// installs the silent host. Called once, from LLVMFuzzerInitialize.
void Enter(const char* fuzzer);

// The private folder is the current directory while one of these lives, so
// that the code under test finds its files there by bare name. libFuzzer's
// own paths stay relative to the folder it was started in.
class InFolder {
public:
    InFolder();
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
};

// The host Enter installed.
SilentHost& Host();

// Writes the input as a file of the private folder.
void WriteInput(const char* name, const uint8_t* data, size_t size);

// Prints what broke and stops the process so that libFuzzer keeps the input,
// back in the folder it was started in.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define FUZZ_CHECK(condition, ...)        \
    do {                                  \
        if (!(condition))                 \
            ::fuzzing::Fail(__VA_ARGS__); \
    } while (0)

// Every input is run twice: clean, then with one allocation or one read
// made to fail. The failure is picked by a hash of the input among those the
// clean pass is known to have reached, so that an input reproduces alone.
// `allocations` is how many allocation calls the clean pass made, `reads` how
// many _lread calls it made at least (0 when unknown). Returns whether a
// failure was armed; an armed failure is certain to happen in the second pass.
bool ArmFailure(const uint8_t* data, size_t size, DWORD allocations, DWORD reads);
void Disarm();

}  // namespace fuzzing
