// Small memory blocks, cut one after the other out of arenas of 64 KB.
//
// The catalogue holds hundreds of thousands of short texts: a text takes
// exactly its bytes, other small blocks are aligned as the C allocator
// aligns. A small block's table entry holds its address and size packed into
// one word; the lock counts of small blocks, which are few at any time, are
// kept aside. An arena counts its live blocks; when the last one is freed
// (the texts of one load go with its release) the arena is kept for the
// blocks to come, so that loading again finds its memory ready rather than
// fresh pages. A freed block finds its arena among them, which are kept in
// order of their addresses.
//
// AddressSanitizer builds make no small blocks: every block is then a large
// one with an allocation of its own that the sanitizer watches.
#pragma once

#include <cstddef>
#include <cstdint>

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

// `bytes` at a multiple of `align`, their first `count` from `source` and the
// rest zero; the block's entry, or 0 when no arena has room.
uint64_t NewSmall(DWORD bytes, DWORD align, const void* source, DWORD count);

// Grows or shrinks a small block, in place when it can, the bytes added
// reading as zeros. False, the block unchanged, when it cannot stay small.
bool ResizeSmall(uint64_t& entry, DWORD bytes);

// Frees a small block and drops its lock count.
void FreeSmall(HGLOBAL handle, uint64_t entry);

void LockSmall(HGLOBAL handle);
// Whether the block is still locked after the unlock.
BOOL UnlockSmall(HGLOBAL handle);

}  // namespace platform::memory
