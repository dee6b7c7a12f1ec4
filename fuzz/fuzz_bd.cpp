// ltbds.txt through its catalogue reader.
#include "fuzz/catalogue_driver.h"
#include "fuzz/fuzz_support.h"

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::Enter("fuzz_bd");
    return 0;
}

// The result stays 0: broken rules show in RunReader's checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::RunReader(fuzzing::kBd, data, size);
    return 0;
}
