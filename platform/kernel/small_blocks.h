// Small memory blocks, cut one after the other out of arenas of 64 KB.
//
// The catalogue holds hundreds of thousands of short texts: a text takes
// exactly its bytes, other small blocks are aligned as the C allocator
// aligns. A small block's table entry holds its address and size packed into
// one word; the lock counts of small blocks, which are few at any time, are
// kept aside.
//
// Arenas are cut from slabs of pages asked of the system (system_pages.h),
// at addresses that are multiples of their size, so that a block's arena is
// its address rounded down. An arena counts its live blocks; when the last
// one is freed (the texts of one load go with its release) the arena is kept
// for the blocks to come, so that loading again finds its memory ready
// rather than fresh pages. Nothing is cleared in advance: a new block's bytes
// past what is copied into it are zeroed as it is cut.
//
// AddressSanitizer builds make no small blocks: every block is then a large
// one with an allocation of its own that the sanitizer watches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kernel/handle_table.h"
#include "platform/kernel/sanitizer.h"
#include "platform/types.h"

namespace platform::memory {

#if defined(QUILVAR_ASAN)
constexpr bool kArenas = false;
#else
constexpr bool kArenas = true;
#endif

// The alignment of blocks other than texts.
constexpr DWORD kAlign = alignof(std::max_align_t);
constexpr DWORD kLargestSmall = 2048;
// A small block that grows beyond this is taken to be an array and becomes a
// large one, with room to grow.
constexpr DWORD kLargestSmallGrowth = 256;

constexpr DWORD kArenaBytes = 64 * 1024;

struct Arena {
    Arena* nextSpare;  // the spare arena after this one, while it is spare
    DWORD live;        // blocks not yet freed
    DWORD top;         // offset of the first byte not yet given out
};

// The arena small blocks are cut from, null before the first.
extern Arena* currentArena;

// A small block cut from a new arena; its entry, or 0.
uint64_t NewSmallInNewArena(DWORD bytes, const void* source, DWORD count);

// Copies `count` bytes from `source` to the start of `data` and zeroes the
// rest up to `bytes`. The copy goes through the C library's memmove, which
// the compiler leaves a call: it is quicker for runs of every length than
// the string instruction the compiler makes of a memcpy of unknown length.
// A text's end of one or two zeros is written directly.
inline void Fill(char* data, DWORD bytes, const void* source, DWORD count)
{
    if (count)
        std::memmove(data, source, count);
    DWORD zeros = bytes - count;
    if (zeros > 2) {
        std::memset(data + count, 0, zeros);
    } else if (zeros > 0) {
        data[count] = 0;
        data[bytes - 1] = 0;
    }
}

// `bytes` at a multiple of `align`, their first `count` from `source` and the
// rest zero; the block's entry, or 0 when no arena can be had.
inline uint64_t NewSmall(DWORD bytes, DWORD align, const void* source, DWORD count)
{
    // Each block keeps one byte of its arena, so that even an empty one lies
    // inside it and finds it again.
    DWORD room = bytes ? bytes : 1;
    if (Arena* arena = currentArena) {
        DWORD top = (arena->top + align - 1) & ~(align - 1);
        if (top + room <= kArenaBytes) {
            char* data = reinterpret_cast<char*>(arena) + top;
            arena->top = top + room;
            arena->live++;
            Fill(data, bytes, source, count);
            return SmallEntry(data, bytes);
        }
    }
    return NewSmallInNewArena(bytes, source, count);
}

// Grows or shrinks a small block, in place when it can, the bytes added
// reading as zeros. False, the block unchanged, when it cannot stay small.
bool ResizeSmall(uint64_t& entry, DWORD bytes);

// Frees a small block and drops its lock count.
void FreeSmall(HGLOBAL handle, uint64_t entry);

// Bytes of every slab taken.
size_t SlabBytes();

void LockSmall(HGLOBAL handle);
// Whether the block is still locked after the unlock.
BOOL UnlockSmall(HGLOBAL handle);

}  // namespace platform::memory
