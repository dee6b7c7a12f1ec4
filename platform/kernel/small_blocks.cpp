#include "platform/kernel/small_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel/handle_table.h"
#include "platform/kernel/system_pages.h"

namespace platform::memory {

namespace {

// An arena and the C allocator's own bookkeeping fit in 64 KB.
constexpr size_t kArenaBytes = 64 * 1024 - 64;
constexpr size_t kArenaHeader = alignof(std::max_align_t);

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

struct Arenas {
    Arena* current = nullptr;    // the arena small blocks are cut from
    std::vector<Arena*> all;     // every arena, in order of address
    Arena* lastFound = nullptr;  // the arena a freed block was last found in
    std::vector<Arena*> spare;   // arenas with no block, kept for new ones
    std::vector<SmallLock> locks;
};

// Constant-initialised and never destroyed, so that blocks may be used and
// freed at any time of the program's life, static destruction included.
union ArenasStorage {
    Arenas arenas;
    constexpr ArenasStorage() : arenas() {}
    ~ArenasStorage() {}
};
constinit ArenasStorage storage;
Arenas& arenas = storage.arenas;

// The arena that holds a small block: the last one that starts at or before
// it. Blocks are mostly freed in the order they were made, so the arena found
// last is tried first.
Arena* ArenaOf(const char* data)
{
    char* last = reinterpret_cast<char*>(arenas.lastFound);
    if (last && data >= last && data < last + kArenaBytes)
        return arenas.lastFound;
    auto after = std::upper_bound(arenas.all.begin(), arenas.all.end(), data,
                                  [](const char* d, Arena* a) { return d < reinterpret_cast<char*>(a); });
    arenas.lastFound = *(after - 1);
    return arenas.lastFound;
}

void Clear(Arena* arena)
{
    std::memset(reinterpret_cast<char*>(arena) + kArenaHeader, 0, arena->top - kArenaHeader);
    arena->top = kArenaHeader;
}

Arena* NewArena()
{
    if (!arenas.spare.empty()) {
        Arena* arena = arenas.spare.back();
        arenas.spare.pop_back();
        Clear(arena);
        return arena;
    }
    if (arenas.all.size() == arenas.all.capacity())
        arenas.all.reserve(arenas.all.size() * 2 + 16);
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
    arenas.all.insert(std::upper_bound(arenas.all.begin(), arenas.all.end(), arena), arena);
    return arena;
}

// An arena whose blocks are all freed is kept for the blocks to come, its
// bytes zeroed when it is taken again.
void KeepArena(Arena* arena)
{
    if (arenas.spare.size() == arenas.spare.capacity())
        arenas.spare.reserve(arenas.spare.size() * 2 + 16);
    arenas.spare.push_back(arena);
}

// `room` bytes at the start of a new arena, which becomes the current one;
// the arena left behind is kept as a spare once its last block is freed.
char* CutFromNewArena(DWORD room)
{
    Arena* arena = arenas.current = NewArena();
    if (!arena)
        return nullptr;
    char* data = reinterpret_cast<char*>(arena) + arena->top;
    arena->top += room;
    arena->live++;
    return data;
}

// `bytes` cut out of the current arena at a multiple of `align`, or nullptr.
inline char* Cut(DWORD bytes, DWORD align)
{
    // Each block keeps one byte of its arena, so that even an empty one lies
    // inside it and finds it again.
    DWORD room = bytes ? bytes : 1;
    Arena* arena = arenas.current;
    if (!arena)
        return CutFromNewArena(room);
    DWORD top = (arena->top + align - 1) & ~(align - 1);
    if (top + room > kArenaBytes)
        return CutFromNewArena(room);
    arena->top = top + room;
    arena->live++;
    return reinterpret_cast<char*>(arena) + top;
}

// Gives a block's bytes back to its arena.
void Release(char* data)
{
    Arena* arena = ArenaOf(data);
    if (--arena->live > 0)
        return;
    if (arena == arenas.current)
        Clear(arena);
    else
        KeepArena(arena);
}

SmallLock* FindLock(HGLOBAL handle)
{
    for (SmallLock& lock : arenas.locks)
        if (lock.handle == handle)
            return &lock;
    return nullptr;
}

void DropLock(SmallLock* lock)
{
    *lock = arenas.locks.back();
    arenas.locks.pop_back();
}

}  // namespace

uint64_t NewSmall(DWORD bytes, DWORD align, const void* source, DWORD count)
{
    char* data = Cut(bytes, align);
    if (!data)
        return 0;
    // Copied through the C library, which is quicker for runs of every length
    // than what the compiler makes of it inline.
    if (count)
        std::memmove(data, source, count);
    return SmallEntry(data, bytes);
}

bool ResizeSmall(uint64_t& entry, DWORD bytes)
{
    char* data = SmallData(entry);
    DWORD size = SmallSize(entry);
    if (bytes <= size) {
        entry = SmallEntry(data, bytes);
        return true;
    }
    if (bytes > kLargestSmallGrowth)
        return false;
    // The last block cut from the current arena grows into the room after it.
    Arena* arena = ArenaOf(data);
    DWORD offset = static_cast<DWORD>(data - reinterpret_cast<char*>(arena));
    DWORD used = size ? size : 1;
    if (arena == arenas.current && offset + used == arena->top && offset + bytes <= kArenaBytes) {
        std::memset(data + size, 0, bytes - size);
        arena->top = offset + bytes;
        entry = SmallEntry(data, bytes);
        return true;
    }
    char* to = Cut(bytes, kAlign);
    if (!to)
        return false;
    std::memcpy(to, data, size);
    std::memset(to + size, 0, bytes - size);
    Release(data);
    entry = SmallEntry(to, bytes);
    return true;
}

void FreeSmall(HGLOBAL handle, uint64_t entry)
{
    if (SmallLock* lock = FindLock(handle))
        DropLock(lock);
    Release(SmallData(entry));
}

void LockSmall(HGLOBAL handle)
{
    if (SmallLock* lock = FindLock(handle))
        lock->count++;
    else
        arenas.locks.push_back({handle, 1});
}

BOOL UnlockSmall(HGLOBAL handle)
{
    SmallLock* lock = FindLock(handle);
    if (!lock)
        return FALSE;
    if (--lock->count > 0)
        return TRUE;
    DropLock(lock);
    return FALSE;
}

}  // namespace platform::memory
