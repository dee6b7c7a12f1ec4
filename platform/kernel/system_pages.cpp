/*
 * Maps anonymous memory in slabs aligned to their own size and can fault in a range ahead of its
 * first writes. Both functions use the madvise requests only where the headers define them, and
 * ignore their result, so a refusal costs speed only.
 */
#include "platform/kernel/system_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform::memory {

void Populate(void* from, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t start = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    // The range is rounded inwards to whole pages: with 4096-byte pages, 0x3000 bytes from 0x1100
    // give 0x2000 to 0x4000. A range holding no whole page asks for nothing.
    uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

void* NewSlab(bool largePages)
{
    // Twice the size, so that an aligned slab lies inside; the rest goes back.
    size_t mapped = 2 * kSlabBytes;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(base);
    // A mapping at 0x300000 gives 0x400000 here, so 1 MB is unmapped on either side.
    uintptr_t aligned = (start + kSlabBytes - 1) & ~(uintptr_t{kSlabBytes} - 1);
    if (aligned > start)
        munmap(base, aligned - start);
    uintptr_t end = start + mapped, slabEnd = aligned + kSlabBytes;
    if (end > slabEnd)
        munmap(reinterpret_cast<void*>(slabEnd), end - slabEnd);
#if defined(MADV_HUGEPAGE)
    if (largePages)
        madvise(reinterpret_cast<void*>(aligned), kSlabBytes, MADV_HUGEPAGE);
#else
    (void)largePages;
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace platform::memory
