// Pages of memory asked of the system for the memory blocks.
#pragma once

#include <cstddef>

namespace platform::memory {

// Asks for the pages of a range about to be written all at once, which costs
// less than taking them one fault at a time. Only a hint: where the system
// has no such request, the pages come as they are touched.
void Populate(void* from, size_t bytes);

// The bytes of a slab: a multiple of the large pages of systems that have
// them, which are asked for where the system gives them on request.
constexpr size_t kSlabBytes = size_t{2} << 20;

// A slab of zero pages at an address that is a multiple of its size, or
// nullptr. Slabs are never given back. Large pages are asked for only when
// `largePages` says so: the first slab of a program that holds little is
// better taken a page at a time than faulted in whole, zeroed, at start.
void* NewSlab(bool largePages);

}  // namespace platform::memory
