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
    uintptr_t end = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

}  // namespace platform::memory
