// Movable memory blocks behind 32-bit handles: the handle table
// (handle_table.h) names each block, which is a small one cut from an arena
// (small_blocks.h) or a large one of the C allocator (large_blocks.h).

#include "platform/kernel.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/large_blocks.h"
#include "platform/kernel/memory_hooks.h"
#include "platform/kernel/small_blocks.h"

using namespace platform::memory;

namespace {

struct Counts {
    DWORD live = 0;
    DWORD allocations = 0;
    DWORD failCountdown = 0;
};
constinit Counts counts;

// Counts one allocation call and tells whether the armed failure hits it.
inline bool AllocationFails()
{
    counts.allocations++;
    if (counts.failCountdown == 0)
        return false;
    return --counts.failCountdown == 0;
}

// A new block of `bytes` at a multiple of `align` (small blocks only), its
// first `count` bytes from `source` and the rest zero; its entry, or 0.
inline uint64_t NewBlock(DWORD bytes, DWORD align, const void* source, DWORD count)
{
    if (kArenas && bytes <= kLargestSmall)
        if (uint64_t entry = NewSmall(bytes, align, source, count))
            return entry;
    return NewLarge(bytes, bytes, source, count);
}

// Inline in each allocating call, so that a text's path is a short one.
[[gnu::always_inline]] inline HGLOBAL AllocateBlock(DWORD bytes, DWORD align, const void* source, DWORD count)
{
    if (AllocationFails())
        return 0;
    HGLOBAL handle = NewHandle();
    if (!handle)
        return 0;
    uint64_t entry = NewBlock(bytes, align, source, count);
    if (!entry) {
        FreeHandle(handle);
        return 0;
    }
    Entry(handle) = entry;
    counts.live++;
    return handle;
}

// A small block that cannot stay small becomes a large one with room to
// grow.
bool ResizeBlock(HGLOBAL handle, uint64_t& entry, DWORD bytes)
{
    if (IsLarge(entry))
        return ResizeLarge(*LargeOf(entry), bytes);
    if (ResizeSmall(entry, bytes))
        return true;
    DWORD size = SmallSize(entry);
    uint64_t moved = NewLarge(bytes, bytes > 2 * size ? bytes : 2 * size, SmallData(entry), size);
    if (!moved)
        return false;
    FreeSmall(handle, entry);
    entry = moved;
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes)
{
    return AllocateBlock(bytes, kAlign, nullptr, 0);
}

HGLOBAL GlobalAllocCopy(UINT /*flags*/, DWORD bytes, const void* source, DWORD count)
{
    return AllocateBlock(bytes, 1, source, count < bytes ? count : bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT /*flags*/)
{
    if (AllocationFails())
        return 0;
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot))
        return 0;
    return ResizeBlock(handle, *slot, bytes) ? handle : 0;
}

void GlobalTrim(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (slot && IsLive(*slot) && IsLarge(*slot))
        TrimLarge(*LargeOf(*slot));
}

void* GlobalLock(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot))
        return nullptr;
    if (IsLarge(*slot)) {
        Large* block = LargeOf(*slot);
        block->locks++;
        return block->data;
    }
    LockSmall(handle);
    return SmallData(*slot);
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot))
        return FALSE;
    if (IsLarge(*slot)) {
        Large* block = LargeOf(*slot);
        if (block->locks > 0)
            block->locks--;
        return block->locks > 0;
    }
    return UnlockSmall(handle);
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot))
        return handle;
    if (IsLarge(*slot))
        FreeLarge(LargeOf(*slot));
    else
        FreeSmall(handle, *slot);
    FreeHandle(handle);
    counts.live--;
    return 0;
}

DWORD GlobalSize(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot))
        return 0;
    return IsLarge(*slot) ? LargeOf(*slot)->size : SmallSize(*slot);
}

namespace platform {

DWORD LiveBlockCount()
{
    return counts.live;
}

DWORD AllocationCount()
{
    return counts.allocations;
}

void FailAllocation(DWORD n)
{
    counts.failCountdown = n;
}

size_t SlabBytes()
{
    return memory::SlabBytes();
}

}  // namespace platform
