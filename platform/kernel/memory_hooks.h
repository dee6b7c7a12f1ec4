// What tests need to see of the memory blocks: how many are alive, how many
// allocations were asked for, and a way to make one of them fail.
#pragma once

#include "platform/types.h"

namespace platform {

// Blocks allocated and not yet freed.
DWORD LiveBlockCount();

// Every GlobalAlloc and GlobalReAlloc call so far, failed ones included.
DWORD AllocationCount();

// Makes the n-th allocation call from now (1 = the next one) return 0, once.
// 0 disarms it.
void FailAllocation(DWORD n);

}  // namespace platform
