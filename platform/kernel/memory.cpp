// Movable memory blocks behind 32-bit handles.
//
// A handle is an index into the block table plus one, so 0 never names a
// block. Each block keeps spare capacity behind its size: growing it again
// and again by a little costs amortised constant time, which keeps loading an
// array that grows one record at a time linear in the number of records.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/memory_hooks.h"

namespace {

struct Block {
    char* data = nullptr;
    DWORD size = 0;
    DWORD capacity = 0;
    unsigned locks = 0;
    bool live = false;
};

struct Heap {
    std::vector<Block> blocks;
    std::vector<HGLOBAL> freeHandles;
    DWORD live = 0;
    DWORD allocations = 0;
    DWORD failCountdown = 0;
};

Heap& TheHeap()
{
    static Heap heap;
    return heap;
}

Block* Find(HGLOBAL handle)
{
    Heap& heap = TheHeap();
    if (handle == 0 || handle > heap.blocks.size())
        return nullptr;
    Block& block = heap.blocks[handle - 1];
    return block.live ? &block : nullptr;
}

// Counts one allocation call and tells whether the armed failure hits it.
bool AllocationFails()
{
    Heap& heap = TheHeap();
    heap.allocations++;
    if (heap.failCountdown == 0)
        return false;
    return --heap.failCountdown == 0;
}

// Makes room for at least `bytes`, doubling the capacity when it must grow.
bool Reserve(Block& block, DWORD bytes)
{
    if (bytes <= block.capacity && block.data)
        return true;
    DWORD doubled = block.capacity <= 0x7FFFFFFF ? block.capacity * 2 : bytes;
    DWORD capacity = doubled > bytes ? doubled : bytes;
    if (capacity == 0)
        capacity = 1;
    char* data = static_cast<char*>(std::realloc(block.data, capacity));
    if (!data)
        return false;
    block.data = data;
    block.capacity = capacity;
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD bytes)
{
    if (AllocationFails())
        return 0;
    Block block;
    if (!Reserve(block, bytes))
        return 0;
    std::memset(block.data, 0, block.capacity);
    block.size = bytes;
    block.live = true;

    Heap& heap = TheHeap();
    HGLOBAL handle;
    if (!heap.freeHandles.empty()) {
        handle = heap.freeHandles.back();
        heap.freeHandles.pop_back();
        heap.blocks[handle - 1] = block;
    } else {
        heap.blocks.push_back(block);
        handle = static_cast<HGLOBAL>(heap.blocks.size());
    }
    heap.live++;
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT /*flags*/)
{
    if (AllocationFails())
        return 0;
    Block* block = Find(handle);
    if (!block || !Reserve(*block, bytes))
        return 0;
    // Blocks always read as zeros beyond what was written into their size.
    if (bytes > block->size)
        std::memset(block->data + block->size, 0, bytes - block->size);
    block->size = bytes;
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block)
        return nullptr;
    block->locks++;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block)
        return FALSE;
    if (block->locks > 0)
        block->locks--;
    return block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    Block* block = Find(handle);
    if (!block)
        return handle;
    std::free(block->data);
    *block = Block();
    Heap& heap = TheHeap();
    heap.freeHandles.push_back(handle);
    heap.live--;
    return 0;
}

DWORD GlobalSize(HGLOBAL handle)
{
    Block* block = Find(handle);
    return block ? block->size : 0;
}

namespace platform {

DWORD LiveBlockCount() { return TheHeap().live; }

DWORD AllocationCount() { return TheHeap().allocations; }

void FailAllocation(DWORD n) { TheHeap().failCountdown = n; }

}  // namespace platform
