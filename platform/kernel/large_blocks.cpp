/*
 * Keeps a block as two C allocations, a descriptor and the data it points to. Resizing and
 * trimming may move the data but not the descriptor, so the tagged entry that NewLarge returns
 * stays valid until FreeLarge, while a data pointer taken earlier may not. Spare room is poisoned
 * under AddressSanitizer, so a change of size unguards the block first and guards it again after.
 */
#include "platform/kernel/large_blocks.h"

#include <cstdlib>
#include <cstring>

#include "platform/kernel/sanitizer.h"

#if defined(QUILVAR_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace platform::memory {

namespace {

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

// Room for `bytes`, the block's room doubled at least.
bool Grow(Large& block, DWORD bytes)
{
    // Doubling stops where it would overflow 32 bits. Room of 100 asked for 150 becomes 200, asked
    // for 500 becomes 500.
    DWORD doubled = block.capacity <= 0x7FFFFFFF ? block.capacity * 2 : bytes;
    DWORD wanted = doubled > bytes ? doubled : bytes;
    Unguard(block);
    char* data = static_cast<char*>(std::realloc(block.data, wanted));
    // A failed realloc leaves the old data in place, so only the guard needs restoring.
    if (!data) {
        Guard(block);
        return false;
    }
    block.data = data;
    block.capacity = wanted;
    return true;
}

}  // namespace

uint64_t NewLarge(DWORD bytes, DWORD capacity, const void* source, DWORD count)
{
    Large* block = static_cast<Large*>(std::malloc(sizeof(Large)));
    if (!block)
        return 0;
    if (capacity < bytes)
        capacity = bytes;
    // malloc(0) may return null, which would pass for a failure.
    if (capacity == 0)
        capacity = 1;
    block->data = static_cast<char*>(std::malloc(capacity));
    if (!block->data) {
        std::free(block);
        return 0;
    }
    block->size = bytes;
    block->capacity = capacity;
    block->locks = 0;
    if (count)
        std::memcpy(block->data, source, count);
    // Needs count no greater than bytes, or the unsigned difference wraps.
    std::memset(block->data + count, 0, bytes - count);
    Guard(*block);
    return kLarge | reinterpret_cast<uintptr_t>(block);
}

bool ResizeLarge(Large& block, DWORD bytes)
{
    if (bytes > block.capacity && !Grow(block, bytes))
        return false;
    Unguard(block);
    // Blocks always read as zeros beyond what was written into their size.
    if (bytes > block.size)
        std::memset(block.data + block.size, 0, bytes - block.size);
    block.size = bytes;
    Guard(block);
    return true;
}

void TrimLarge(Large& block)
{
    // Size 0 is left alone because realloc to 0 may free the data and return null.
    if (block.capacity <= block.size || block.size == 0)
        return;
    Unguard(block);
    if (char* data = static_cast<char*>(std::realloc(block.data, block.size))) {
        block.data = data;
        block.capacity = block.size;
    }
    Guard(block);
}

void FreeLarge(Large* block)
{
    Unguard(*block);
    std::free(block->data);
    std::free(block);
}

}  // namespace platform::memory
