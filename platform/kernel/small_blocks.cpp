#include "platform/kernel/small_blocks.h"

#include <vector>

#include "platform/kernel/system_pages.h"

namespace platform::memory {

constinit Arena* currentArena = nullptr;

namespace {

// The arena's record, rounded up so that the blocks after it stay aligned.
constexpr DWORD kArenaHeader =
    (sizeof(Arena) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
static_assert(sizeof(Arena) <= kArenaHeader);
static_assert(kSlabBytes % kArenaBytes == 0);

struct SmallLock {
    HGLOBAL handle;
    unsigned count;
};

struct Arenas {
    Arena* spare = nullptr;    // arenas with no block, kept for new ones
    char* slabNext = nullptr;  // the next arena of the slab being cut up
    char* slabEnd = nullptr;
    size_t slabBytes = 0;  // every slab taken
    std::vector<SmallLock> locks;
};

// Constant-initialised and never destroyed, so that blocks may be used and
// freed at any time of the program's life, static destruction included. A
// standard library whose vector cannot be made at compile time (the web
// build's) makes it before main instead, as any global.
#if defined(__cpp_lib_constexpr_vector)
#define QUILVAR_ARENAS_CONSTEXPR constexpr
#define QUILVAR_ARENAS_CONSTINIT constinit
#else
#define QUILVAR_ARENAS_CONSTEXPR
#define QUILVAR_ARENAS_CONSTINIT
#endif
union ArenasStorage {
    Arenas arenas;
    QUILVAR_ARENAS_CONSTEXPR ArenasStorage() : arenas() {}
    ~ArenasStorage() {}
};
QUILVAR_ARENAS_CONSTINIT ArenasStorage storage;
Arenas& arenas = storage.arenas;

inline Arena* ArenaOf(const char* data)
{
    return reinterpret_cast<Arena*>(reinterpret_cast<uintptr_t>(data) & ~uintptr_t{kArenaBytes - 1});
}

// A spare arena, else the next one of a slab, its pages asked for at once.
Arena* NewArena()
{
    Arena* arena = arenas.spare;
    if (arena) {
        arenas.spare = arena->nextSpare;
    } else {
        if (arenas.slabNext == arenas.slabEnd) {
            // The first slab in small pages: start-up touches few arenas.
            char* slab = static_cast<char*>(NewSlab(arenas.slabBytes > 0));
            if (!slab || (uint64_t{reinterpret_cast<uintptr_t>(slab)} + kSlabBytes) >> kSizeShift)
                return nullptr;  // none, or beyond the addresses an entry holds
            arenas.slabNext = slab;
            arenas.slabEnd = slab + kSlabBytes;
            arenas.slabBytes += kSlabBytes;
        }
        arena = reinterpret_cast<Arena*>(arenas.slabNext);
        arenas.slabNext += kArenaBytes;
        Populate(arena, kArenaBytes);
    }
    arena->nextSpare = nullptr;
    arena->live = 0;
    arena->top = kArenaHeader;
    return arena;
}

// Gives a block's bytes back to its arena. An arena left without blocks is
// kept as a spare, or cut again from its start when it is the current one.
void Release(char* data)
{
    Arena* arena = ArenaOf(data);
    if (--arena->live > 0)
        return;
    if (arena == currentArena) {
        arena->top = kArenaHeader;
        return;
    }
    arena->nextSpare = arenas.spare;
    arenas.spare = arena;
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

uint64_t NewSmallInNewArena(DWORD bytes, const void* source, DWORD count)
{
    Arena* arena = NewArena();
    if (!arena)
        return 0;
    currentArena = arena;
    char* data = reinterpret_cast<char*>(arena) + arena->top;
    arena->top += bytes ? bytes : 1;
    arena->live++;
    Fill(data, bytes, source, count);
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
    if (arena == currentArena && offset + used == arena->top && offset + bytes <= kArenaBytes) {
        std::memset(data + size, 0, bytes - size);
        arena->top = offset + bytes;
        entry = SmallEntry(data, bytes);
        return true;
    }
    uint64_t moved = NewSmall(bytes, kAlign, data, size);
    if (!moved)
        return false;
    Release(data);
    entry = moved;
    return true;
}

void FreeSmall(HGLOBAL handle, uint64_t entry)
{
    if (!arenas.locks.empty())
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

size_t SlabBytes()
{
    return arenas.slabBytes;
}

}  // namespace platform::memory
