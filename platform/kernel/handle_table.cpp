#include "platform/kernel/handle_table.h"

#include <cstdlib>

#include "platform/kernel/system_pages.h"

namespace platform::memory {

// Plain data, constant-initialised: usable at any time of the program's life,
// static destruction included.
constinit HandleTable table;

HGLOBAL FreshHandle()
{
    if (table.nextFresh >= 0xFFFFFFFFu)
        return 0;
    size_t chunk = table.nextFresh / kChunkEntries;
    if (!table.chunks[chunk]) {
        table.chunks[chunk] = static_cast<uint64_t*>(std::calloc(kChunkEntries, sizeof(uint64_t)));
        if (!table.chunks[chunk])
            return 0;
    }
    Populate(&table.chunks[chunk][table.nextFresh % kChunkEntries], kPopulateEntries * sizeof(uint64_t));
    return static_cast<HGLOBAL>(++table.nextFresh);
}

}  // namespace platform::memory
