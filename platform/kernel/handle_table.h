// The table behind the 32-bit handles of memory blocks.
//
// A handle is an index into the table plus one, so 0 never names a block.
// The table is made of fixed chunks that are never moved, one entry of eight
// bytes a handle; freed entries are chained into a list of their own and
// given out again first.
//
// An entry is 0 for a handle never given out; kFree | next for a freed one;
// kLarge | the address of a large block's descriptor; otherwise a small
// block, its size in the bits from kSizeShift up and its address below them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace platform::memory {

constexpr uint64_t kLarge = uint64_t{1} << 63;
constexpr uint64_t kFree = uint64_t{3} << 62;
constexpr int kSizeShift = 48;
constexpr uint64_t kAddressMask = (uint64_t{1} << kSizeShift) - 1;

constexpr size_t kChunkEntries = 65536;
constexpr size_t kChunks = 65536;
// Entries whose pages are asked for at once, a step of a chunk.
constexpr size_t kPopulateEntries = 8192;

struct HandleTable {
    uint64_t* chunks[kChunks] = {};
    HGLOBAL freeHead = 0;    // last freed handle, 0 when none
    uint64_t nextFresh = 0;  // handles given out so far, freed ones included
};

extern HandleTable table;

// The entry of a handle known to have been given out.
inline uint64_t& Entry(HGLOBAL handle)
{
    DWORD index = handle - 1;
    return table.chunks[index / kChunkEntries][index % kChunkEntries];
}

// The entry of a handle that was given out at some time, or nullptr.
inline uint64_t* Slot(HGLOBAL handle)
{
    if (handle == 0 || handle > table.nextFresh)
        return nullptr;
    return &Entry(handle);
}

inline bool IsLive(uint64_t entry)
{
    return entry != 0 && (entry & kFree) != kFree;
}

inline bool IsLarge(uint64_t entry)
{
    return (entry & kFree) == kLarge;
}

inline uint64_t SmallEntry(char* data, DWORD bytes)
{
    return (uint64_t{bytes} << kSizeShift) | reinterpret_cast<uintptr_t>(data);
}

inline char* SmallData(uint64_t entry)
{
    return reinterpret_cast<char*>(static_cast<uintptr_t>(entry & kAddressMask));
}

inline DWORD SmallSize(uint64_t entry)
{
    return static_cast<DWORD>(entry >> kSizeShift);
}

// A handle never given out before that starts a step of the table, and a new
// chunk when it needs one; 0 when there is none left or no memory for it.
HGLOBAL FreshHandle();

// A handle for a new block: a freed one if there is one, else a fresh one.
// Its entry is to be set by the caller.
inline HGLOBAL NewHandle()
{
    if (HGLOBAL handle = table.freeHead) {
        table.freeHead = static_cast<HGLOBAL>(Entry(handle) & 0xFFFFFFFFu);
        return handle;
    }
    if (table.nextFresh % kPopulateEntries != 0)
        return static_cast<HGLOBAL>(++table.nextFresh);
    return FreshHandle();
}

inline void FreeHandle(HGLOBAL handle)
{
    Entry(handle) = kFree | table.freeHead;
    table.freeHead = handle;
}

}  // namespace platform::memory
