/*
 * Forwards both requests to the system layer, adding only the slab size, which is also its
 * alignment.
 */
#include "platform/kernel/system_pages.h"

#include "platform/kernel/system/system.h"

namespace platform::memory {

void Populate(void* from, size_t bytes)
{
    system::PopulatePages(from, bytes);
}

void* NewSlab(bool largePages)
{
    return system::NewAlignedPages(kSlabBytes, largePages);
}

}  // namespace platform::memory
