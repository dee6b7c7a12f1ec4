// Pages of memory asked of the system for the memory blocks.
#pragma once

#include <cstddef>

namespace platform::memory {

// Asks for the pages of a range about to be written all at once, which costs
// less than taking them one fault at a time. Only a hint: where the system
// has no such request, the pages come as they are touched.
void Populate(void* from, size_t bytes);

}  // namespace platform::memory
