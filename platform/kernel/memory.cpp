// Movable memory blocks behind 32-bit handles.
//
// A handle is an index into the block table plus one, so 0 never names a
// block. Each block keeps spare capacity behind its size: growing it again
// and again by a little costs amortised constant time, which keeps loading an
// array that grows one record at a time linear in the number of records.
//
// The catalogue holds hundreds of thousands of short texts, so small blocks
// come from free lists of a few size classes carved out of large slabs,
// rather than from the C allocator one by one. AddressSanitizer builds leave
// that out so that every block is an allocation of its own that it watches,
// and they poison the spare capacity, so that a use past a block's size is
// caught as well.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/memory_hooks.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILVAR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILVAR_ASAN 1
#endif
#endif

#if defined(QUILVAR_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

#if defined(QUILVAR_ASAN)
constexpr DWORD kLargestPooled = 0;
#else
constexpr DWORD kLargestPooled = 256;
#endif
constexpr DWORD kSmallestClass = 16;
constexpr int kClasses = 5;  // 16, 32, 64, 128, 256
constexpr size_t kSlabBytes = 64 * 1024;

struct Block {
    char* data = nullptr;
    DWORD size = 0;
    DWORD capacity = 0;
    unsigned locks = 0;
    bool live = false;
};

// Only the block's size is addressable to the sanitizer; Unguard opens the
// whole capacity again before the block is moved or freed.
void Guard(const Block& block)
{
#if defined(QUILVAR_ASAN)
    if (block.data) {
        ASAN_UNPOISON_MEMORY_REGION(block.data, block.size);
        ASAN_POISON_MEMORY_REGION(block.data + block.size, block.capacity - block.size);
    }
#else
    (void)block;
#endif
}

void Unguard(const Block& block)
{
#if defined(QUILVAR_ASAN)
    if (block.data)
        ASAN_UNPOISON_MEMORY_REGION(block.data, block.capacity);
#else
    (void)block;
#endif
}

struct FreeCell {
    FreeCell* next;
};

struct Heap {
    std::vector<Block> blocks;
    std::vector<HGLOBAL> freeHandles;
    FreeCell* freeCells[kClasses] = {};
    char* slab = nullptr;
    size_t slabLeft = 0;
    DWORD live = 0;
    DWORD allocations = 0;
    DWORD failCountdown = 0;
};

// Constant-initialised and never destroyed, so that blocks may be used and
// freed at any time of the program's life, static destruction included.
union HeapStorage {
    Heap heap;
    constexpr HeapStorage() : heap() {}
    ~HeapStorage() {}
};
constinit HeapStorage storage;
Heap& heap = storage.heap;

inline Block* Find(HGLOBAL handle)
{
    if (handle == 0 || handle > heap.blocks.size())
        return nullptr;
    Block& block = heap.blocks[handle - 1];
    return block.live ? &block : nullptr;
}

// Counts one allocation call and tells whether the armed failure hits it.
inline bool AllocationFails()
{
    heap.allocations++;
    if (heap.failCountdown == 0)
        return false;
    return --heap.failCountdown == 0;
}

int ClassOf(DWORD capacity)
{
    int c = 0;
    for (DWORD size = kSmallestClass; size < capacity; size *= 2)
        c++;
    return c;
}

// Room for `bytes`: a cell of the smallest class that holds it, or memory of
// the C allocator beyond the classes. Its capacity goes to *capacity.
char* Obtain(DWORD bytes, DWORD* capacity)
{
    if (bytes > kLargestPooled) {
        *capacity = bytes;
        return static_cast<char*>(std::malloc(bytes));
    }
    int c = ClassOf(bytes);
    *capacity = kSmallestClass << c;
    if (FreeCell* cell = heap.freeCells[c]) {
        heap.freeCells[c] = cell->next;
        return reinterpret_cast<char*>(cell);
    }
    if (heap.slabLeft < *capacity) {
        // What is left of the old slab is too small for this class; it goes
        // to the free lists of the classes it still holds.
        while (heap.slabLeft >= kSmallestClass) {
            int fit = ClassOf(static_cast<DWORD>(heap.slabLeft));
            if ((kSmallestClass << fit) > heap.slabLeft)
                fit--;
            auto* cell = reinterpret_cast<FreeCell*>(heap.slab);
            cell->next = heap.freeCells[fit];
            heap.freeCells[fit] = cell;
            heap.slab += kSmallestClass << fit;
            heap.slabLeft -= kSmallestClass << fit;
        }
        heap.slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!heap.slab) {
            heap.slabLeft = 0;
            return nullptr;
        }
        heap.slabLeft = kSlabBytes;
    }
    char* data = heap.slab;
    heap.slab += *capacity;
    heap.slabLeft -= *capacity;
    return data;
}

void Release(char* data, DWORD capacity)
{
    if (capacity > kLargestPooled || !data) {
        std::free(data);
        return;
    }
    int c = ClassOf(capacity);
    auto* cell = reinterpret_cast<FreeCell*>(data);
    cell->next = heap.freeCells[c];
    heap.freeCells[c] = cell;
}

// Makes room for at least `bytes`, doubling the capacity when it must grow.
bool Reserve(Block& block, DWORD bytes)
{
    if (bytes <= block.capacity && block.data)
        return true;
    DWORD doubled = block.capacity <= 0x7FFFFFFF ? block.capacity * 2 : bytes;
    DWORD wanted = doubled > bytes ? doubled : bytes;
    if (wanted == 0)
        wanted = 1;
    if (block.capacity > kLargestPooled && wanted > kLargestPooled) {
        char* data = static_cast<char*>(std::realloc(block.data, wanted));
        if (!data)
            return false;
        block.data = data;
        block.capacity = wanted;
        return true;
    }
    DWORD capacity;
    char* data = Obtain(wanted, &capacity);
    if (!data)
        return false;
    if (block.data)
        std::memcpy(data, block.data, block.size);
    Release(block.data, block.capacity);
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
    std::memset(block.data, 0, bytes);
    block.size = bytes;
    block.live = true;
    Guard(block);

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
    if (!block)
        return 0;
    Unguard(*block);
    bool grown = Reserve(*block, bytes);
    if (grown) {
        // Blocks always read as zeros beyond what was written into their size.
        if (bytes > block->size)
            std::memset(block->data + block->size, 0, bytes - block->size);
        block->size = bytes;
    }
    Guard(*block);
    return grown ? handle : 0;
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
    Unguard(*block);
    Release(block->data, block->capacity);
    *block = Block();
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

DWORD LiveBlockCount()
{
    return heap.live;
}

DWORD AllocationCount()
{
    return heap.allocations;
}

void FailAllocation(DWORD n)
{
    heap.failCountdown = n;
}

}  // namespace platform
