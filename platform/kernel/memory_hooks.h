// What tests and benchmarks need to see of the memory blocks: how many are
// alive, how many allocations were asked for, a way to make one of them
// fail, and the memory taken from the system outside the C allocator.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace platform {

// Blocks allocated and not yet freed.
DWORD LiveBlockCount();

// Every GlobalAlloc and GlobalReAlloc call so far, failed ones included.
DWORD AllocationCount();

// Makes the n-th allocation call from now (1 = the next one) return 0, once.
// 0 disarms it.
void FailAllocation(DWORD n);

// Bytes of the slabs that small blocks are cut from, which the C allocator's
// figures leave out.
size_t SlabBytes();

}  // namespace platform
