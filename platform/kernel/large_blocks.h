// Large memory blocks: blocks of the C allocator behind a descriptor that
// keeps spare room behind the size. Growing one again and again by a little
// costs amortised constant time, which keeps loading an array that grows one
// record at a time linear in the number of records. Trimming gives that room
// back.
//
// AddressSanitizer builds poison the spare room, so that a use past a block's
// size is caught as well.
#pragma once

#include <cstdint>

#include "platform/kernel/handle_table.h"

namespace platform::memory {

struct Large {
    char* data;
    DWORD size;
    DWORD capacity;
    unsigned locks;
};

inline Large* LargeOf(uint64_t entry)
{
    return reinterpret_cast<Large*>(static_cast<uintptr_t>(entry & ~kLarge));
}

// A large block of `bytes` with room for `capacity` (at least `bytes`), its
// first `count` bytes from `source` and the rest zero; its entry, or 0.
uint64_t NewLarge(DWORD bytes, DWORD capacity, const void* source, DWORD count);

// Grows or shrinks a large block, doubling its room when it must grow; the
// bytes added read as zeros. False, the block unchanged, without memory.
bool ResizeLarge(Large& block, DWORD bytes);

// Gives back the room behind the block's size.
void TrimLarge(Large& block);

void FreeLarge(Large* block);

}  // namespace platform::memory
