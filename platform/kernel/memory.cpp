// Movable memory blocks behind 32-bit handles.
//
// A handle is an index into the block table plus one, so 0 never names a
// block. The table is made of fixed chunks that are never moved, one entry of
// eight bytes a handle; freed entries are chained into a list of their own
// and given out again first.
//
// The catalogue holds hundreds of thousands of short texts, so small blocks
// are cut one after the other out of arenas of 64 KB: a text takes exactly
// its bytes, other small blocks are aligned as the C allocator aligns. A
// small block's entry holds its address and size packed into one word; lock
// counts of small blocks, which are few at any time, are kept aside. An arena
// counts its live blocks; when the last one is freed (the texts of one load go
// with its release) the arena is kept for the blocks to come, so that loading
// again finds its memory ready rather than fresh pages. A freed block finds
// its arena among them, which are kept in order of their addresses.
//
// Larger blocks, and small ones that grow past a few records, are blocks of
// the C allocator behind a descriptor that keeps spare room behind the size:
// growing one again and again by a little costs amortised constant time, which
// keeps loading an array that grows one record at a time linear in the number
// of records. GlobalTrim gives that room back.
//
// AddressSanitizer builds give every block a descriptor and an allocation of
// its own that the sanitizer watches, and poison the spare room, so that a use
// past a block's size is caught as well.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Entries: 0 for a handle never given out; kFree | next for a freed one;
// kLarge | address of its descriptor; otherwise a small block, its size in
// the bits from kSizeShift up and its address below them.
constexpr uint64_t kLarge = uint64_t{1} << 63;
constexpr uint64_t kFree = uint64_t{3} << 62;
constexpr int kSizeShift = 48;
constexpr uint64_t kAddressMask = (uint64_t{1} << kSizeShift) - 1;

// An arena and the C allocator's own bookkeeping fit in 64 KB.
constexpr size_t kArenaBytes = 64 * 1024 - 64;
constexpr size_t kArenaHeader = alignof(std::max_align_t);
constexpr DWORD kAlign = alignof(std::max_align_t);
#if defined(QUILVAR_ASAN)
constexpr bool kArenas = false;
#else
constexpr bool kArenas = true;
#endif
constexpr DWORD kLargestSmall = 2048;
// A small block that grows beyond this is taken to be an array and becomes
// a large one, with room to grow.
constexpr DWORD kLargestSmallGrowth = 256;

constexpr size_t kChunkEntries = 65536;
// Entries whose pages are asked for at once, a step of a chunk.
constexpr size_t kPopulateEntries = 8192;
constexpr size_t kChunks = 65536;

struct Large {
    char* data;
    DWORD size;
    DWORD capacity;
    unsigned locks;
};

// Every byte of an arena from `top` on is zero, so that a block cut from it
// reads as zeros without being filled.
struct Arena {
    DWORD live;  // blocks not yet freed
    DWORD top;   // offset of the first byte not yet given out
};

struct SmallLock {
    HGLOBAL handle;
    unsigned count;
};

struct Heap {
    uint64_t* chunks[kChunks] = {};
    HGLOBAL freeHead = 0;             // last freed handle, 0 when none
    uint64_t nextFresh = 0;           // handles given out so far, freed ones included
    Arena* arena = nullptr;           // the arena small blocks are cut from
    std::vector<Arena*> arenas;       // every arena, in order of address
    Arena* lastFound = nullptr;       // the arena a freed block was last found in
    std::vector<Arena*> spareArenas;  // arenas with no block, kept for new ones
    std::vector<SmallLock> smallLocks;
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

// Only the block's size is addressable to the sanitizer; Unguard opens the
// whole capacity again before the block is moved or freed.
void Guard(const Large& block)
{
#if defined(QUILVAR_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(block.data, block.size);
    ASAN_POISON_MEMORY_REGION(block.data + block.size, block.capacity - block.size);
#else
    (void)block;
#endif
}

void Unguard(const Large& block)
{
#if defined(QUILVAR_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(block.data, block.capacity);
#else
    (void)block;
#endif
}

// The entry of a handle that was given out at some time, or nullptr.
inline uint64_t* Slot(HGLOBAL handle)
{
    if (handle == 0 || handle > heap.nextFresh)
        return nullptr;
    DWORD index = handle - 1;
    return &heap.chunks[index / kChunkEntries][index % kChunkEntries];
}

inline bool IsLive(uint64_t entry)
{
    return entry != 0 && (entry & kFree) != kFree;
}

inline bool IsLarge(uint64_t entry)
{
    return (entry & kFree) == kLarge;
}

inline Large* LargeOf(uint64_t entry)
{
    return reinterpret_cast<Large*>(static_cast<uintptr_t>(entry & ~kLarge));
}

inline char* SmallData(uint64_t entry)
{
    return reinterpret_cast<char*>(static_cast<uintptr_t>(entry & kAddressMask));
}

inline DWORD SmallSize(uint64_t entry)
{
    return static_cast<DWORD>(entry >> kSizeShift);
}

// Asks for the pages of a range about to be written all at once, which costs
// less than taking them one fault at a time. Only a hint: where the system
// has no such request, the pages come as they are touched.
void Populate(void* from, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

// The arena that holds a small block: the last one that starts at or before
// it. Blocks are mostly freed in the order they were made, so the arena found
// last is tried first.
Arena* ArenaOf(const char* data)
{
    char* last = reinterpret_cast<char*>(heap.lastFound);
    if (last && data >= last && data < last + kArenaBytes)
        return heap.lastFound;
    auto after = std::upper_bound(heap.arenas.begin(), heap.arenas.end(), data,
                                  [](const char* d, Arena* a) { return d < reinterpret_cast<char*>(a); });
    heap.lastFound = *(after - 1);
    return heap.lastFound;
}

Arena* NewArena()
{
    if (!heap.spareArenas.empty()) {
        Arena* arena = heap.spareArenas.back();
        heap.spareArenas.pop_back();
        std::memset(reinterpret_cast<char*>(arena) + kArenaHeader, 0, arena->top - kArenaHeader);
        arena->top = kArenaHeader;
        return arena;
    }
    if (heap.arenas.size() == heap.arenas.capacity())
        heap.arenas.reserve(heap.arenas.size() * 2 + 16);
    Arena* arena = static_cast<Arena*>(std::calloc(1, kArenaBytes));
    if (!arena)
        return nullptr;
    Populate(arena, kArenaBytes);
    if ((reinterpret_cast<uintptr_t>(arena) + kArenaBytes) >> kSizeShift) {
        // Beyond the addresses an entry holds: small blocks are not used.
        std::free(arena);
        return nullptr;
    }
    arena->live = 0;
    arena->top = kArenaHeader;
    heap.arenas.insert(std::upper_bound(heap.arenas.begin(), heap.arenas.end(), arena), arena);
    return arena;
}

// An arena whose blocks are all freed is kept for the blocks to come, its
// bytes zeroed when it is taken again.
void KeepArena(Arena* arena)
{
    if (heap.spareArenas.size() == heap.spareArenas.capacity())
        heap.spareArenas.reserve(heap.spareArenas.size() * 2 + 16);
    heap.spareArenas.push_back(arena);
}

// Counts one allocation call and tells whether the armed failure hits it.
inline bool AllocationFails()
{
    heap.allocations++;
    if (heap.failCountdown == 0)
        return false;
    return --heap.failCountdown == 0;
}

// Copies n bytes through the C library's copy, which is quicker for runs of
// every length than what the compiler makes of it inline.
inline void CopyBytes(char* to, const char* from, DWORD n)
{
    if (n)
        std::memmove(to, from, n);
}

// A handle never given out before that starts a step of the table, and a
// new chunk when it needs one; 0 when there is none left or no memory for
// the chunk.
HGLOBAL FreshHandle()
{
    if (heap.nextFresh >= 0xFFFFFFFFu)
        return 0;
    size_t chunk = heap.nextFresh / kChunkEntries;
    if (!heap.chunks[chunk]) {
        heap.chunks[chunk] = static_cast<uint64_t*>(std::calloc(kChunkEntries, sizeof(uint64_t)));
        if (!heap.chunks[chunk])
            return 0;
    }
    Populate(&heap.chunks[chunk][heap.nextFresh % kChunkEntries], kPopulateEntries * sizeof(uint64_t));
    return static_cast<HGLOBAL>(++heap.nextFresh);
}

// A handle for a new block: a freed one if there is one, else a fresh one.
// Its entry is to be set by the caller.
inline HGLOBAL NewHandle()
{
    if (HGLOBAL handle = heap.freeHead) {
        heap.freeHead = static_cast<HGLOBAL>(*Slot(handle) & 0xFFFFFFFFu);
        return handle;
    }
    if (heap.nextFresh % kPopulateEntries != 0)
        return static_cast<HGLOBAL>(++heap.nextFresh);
    return FreshHandle();
}

void FreeHandle(HGLOBAL handle)
{
    *Slot(handle) = kFree | heap.freeHead;
    heap.freeHead = handle;
}

// `room` bytes at the start of a new arena, which becomes the current one;
// the arena left behind is kept as a spare once its last block is freed.
char* CutFromNewArena(DWORD room)
{
    Arena* arena = heap.arena = NewArena();
    if (!arena)
        return nullptr;
    char* data = reinterpret_cast<char*>(arena) + arena->top;
    arena->top += room;
    arena->live++;
    return data;
}

// `bytes` cut out of the current arena at a multiple of `align`, or nullptr.
inline char* CutSmall(DWORD bytes, DWORD align)
{
    // Each block keeps one byte of its arena, so that even an empty one lies
    // inside it and finds it again.
    DWORD room = bytes ? bytes : 1;
    Arena* arena = heap.arena;
    if (!arena)
        return CutFromNewArena(room);
    DWORD top = (arena->top + align - 1) & ~(align - 1);
    if (top + room > kArenaBytes)
        return CutFromNewArena(room);
    arena->top = top + room;
    arena->live++;
    return reinterpret_cast<char*>(arena) + top;
}

void FreeSmall(char* data)
{
    Arena* arena = ArenaOf(data);
    if (--arena->live > 0)
        return;
    if (arena == heap.arena) {
        std::memset(reinterpret_cast<char*>(arena) + kArenaHeader, 0, arena->top - kArenaHeader);
        arena->top = kArenaHeader;
    } else {
        KeepArena(arena);
    }
}

inline uint64_t SmallEntry(char* data, DWORD bytes)
{
    return (uint64_t{bytes} << kSizeShift) | reinterpret_cast<uintptr_t>(data);
}

// A large block of `bytes`, with room for `capacity`; its entry, or 0.
uint64_t NewLarge(DWORD bytes, DWORD capacity)
{
    Large* block = static_cast<Large*>(std::malloc(sizeof(Large)));
    if (!block)
        return 0;
    block->data = static_cast<char*>(std::malloc(capacity ? capacity : 1));
    if (!block->data) {
        std::free(block);
        return 0;
    }
    block->size = bytes;
    block->capacity = capacity ? capacity : 1;
    block->locks = 0;
    return kLarge | reinterpret_cast<uintptr_t>(block);
}

// A new block of `bytes` at a multiple of `align` (small blocks only), its
// first `count` bytes from `source` and the rest zero; its entry, or 0.
uint64_t NewBlock(DWORD bytes, DWORD align, const void* source, DWORD count)
{
    uint64_t entry = 0;
    char* data = nullptr;
    if (kArenas && bytes <= kLargestSmall && (data = CutSmall(bytes, align)) != nullptr) {
        CopyBytes(data, static_cast<const char*>(source), count);
        return SmallEntry(data, bytes);
    }
    entry = NewLarge(bytes, bytes);
    if (!entry)
        return 0;
    data = LargeOf(entry)->data;
    if (count)
        std::memcpy(data, source, count);
    std::memset(data + count, 0, bytes - count);
    Guard(*LargeOf(entry));
    return entry;
}

HGLOBAL AllocateBlock(DWORD bytes, DWORD align, const void* source, DWORD count)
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
    *Slot(handle) = entry;
    heap.live++;
    return handle;
}

// Room for `bytes` in a large block, its room doubled at least.
[[gnu::noinline]] bool GrowLarge(Large& block, DWORD bytes)
{
    DWORD doubled = block.capacity <= 0x7FFFFFFF ? block.capacity * 2 : bytes;
    DWORD wanted = doubled > bytes ? doubled : bytes;
    Unguard(block);
    char* data = static_cast<char*>(std::realloc(block.data, wanted));
    if (!data) {
        Guard(block);
        return false;
    }
    block.data = data;
    block.capacity = wanted;
    return true;
}

// Grows or shrinks a large block, doubling its room when it must grow.
inline bool ResizeLarge(Large& block, DWORD bytes)
{
    if (bytes > block.capacity && !GrowLarge(block, bytes))
        return false;
    Unguard(block);
    // Blocks always read as zeros beyond what was written into their size.
    if (bytes > block.size)
        std::memset(block.data + block.size, 0, bytes - block.size);
    block.size = bytes;
    Guard(block);
    return true;
}

// Grows or shrinks a small block, in place when it can.
[[gnu::noinline]] bool ResizeSmall(uint64_t& entry, DWORD bytes)
{
    char* data = SmallData(entry);
    DWORD size = SmallSize(entry);
    Arena* arena = ArenaOf(data);
    if (bytes <= size) {
        entry = SmallEntry(data, bytes);
        return true;
    }
    // The last block cut from the current arena grows into the room after it.
    DWORD offset = static_cast<DWORD>(data - reinterpret_cast<char*>(arena));
    DWORD used = size ? size : 1;
    if (arena == heap.arena && offset + used == arena->top && offset + bytes <= kArenaBytes &&
        bytes <= kLargestSmallGrowth) {
        std::memset(data + size, 0, bytes - size);
        arena->top = offset + bytes;
        entry = SmallEntry(data, bytes);
        return true;
    }
    uint64_t moved = 0;
    if (bytes <= kLargestSmallGrowth) {
        char* to = CutSmall(bytes, kAlign);
        if (to) {
            std::memcpy(to, data, size);
            std::memset(to + size, 0, bytes - size);
            moved = SmallEntry(to, bytes);
        }
    }
    if (!moved) {
        moved = NewLarge(bytes, bytes > 2 * size ? bytes : 2 * size);
        if (!moved)
            return false;
        Large* block = LargeOf(moved);
        std::memcpy(block->data, data, size);
        std::memset(block->data + size, 0, bytes - size);
        Guard(*block);
    }
    FreeSmall(data);
    entry = moved;
    return true;
}

SmallLock* FindSmallLock(HGLOBAL handle)
{
    for (SmallLock& lock : heap.smallLocks)
        if (lock.handle == handle)
            return &lock;
    return nullptr;
}

void DropSmallLock(SmallLock* lock)
{
    *lock = heap.smallLocks.back();
    heap.smallLocks.pop_back();
}

// The lock counts of small blocks, apart so that the large blocks' paths stay
// short.
[[gnu::noinline]] void LockSmall(HGLOBAL handle)
{
    if (SmallLock* lock = FindSmallLock(handle))
        lock->count++;
    else
        heap.smallLocks.push_back({handle, 1});
}

[[gnu::noinline]] BOOL UnlockSmall(HGLOBAL handle)
{
    SmallLock* lock = FindSmallLock(handle);
    if (!lock)
        return FALSE;
    if (--lock->count > 0)
        return TRUE;
    DropSmallLock(lock);
    return FALSE;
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
    if (IsLarge(*slot))
        return ResizeLarge(*LargeOf(*slot), bytes) ? handle : 0;
    return ResizeSmall(*slot, bytes) ? handle : 0;
}

void GlobalTrim(HGLOBAL handle)
{
    uint64_t* slot = Slot(handle);
    if (!slot || !IsLive(*slot) || !IsLarge(*slot))
        return;
    Large& block = *LargeOf(*slot);
    if (block.capacity <= block.size || block.size == 0)
        return;
    Unguard(block);
    if (char* data = static_cast<char*>(std::realloc(block.data, block.size))) {
        block.data = data;
        block.capacity = block.size;
    }
    Guard(block);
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
    if (IsLarge(*slot)) {
        Large* block = LargeOf(*slot);
        Unguard(*block);
        std::free(block->data);
        std::free(block);
    } else {
        if (SmallLock* lock = FindSmallLock(handle))
            DropSmallLock(lock);
        FreeSmall(SmallData(*slot));
    }
    FreeHandle(handle);
    heap.live--;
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
