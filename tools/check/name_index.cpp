/*
 * Groups names that differ only in case, numbering every added name in order. Add and Find both
 * lower the name, hash it and probe one table, whose slots hold a group's position plus one, or 0
 * when empty. Each group keeps its first and last index, and next_ links its names in between.
 */
#include "tools/check/name_index.h"

#include <cstring>

#include "platform/win16.h"

namespace {

// FNV-1a over the bytes.
uint32_t Hash(std::string_view bytes)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes)
        h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

std::string_view NameIndex::Small(std::string_view name) const
{
    // The view returned lies in scratch_, so the next call overwrites it.
    scratch_.assign(name.data(), name.size());
    AnsiLowerBuff(scratch_.data(), static_cast<UINT>(scratch_.size()));
    return scratch_;
}

size_t NameIndex::Slot(std::string_view small, uint32_t hash) const
{
    // Masking needs a power of two: 1024, then doubled. The probe ends because Add keeps half the
    // slots empty.
    size_t mask = table_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        uint32_t held = table_[slot];
        if (held == 0)
            return slot;
        const Group& g = groups_[held - 1];
        if (g.hash == hash && g.bytes == small.size() &&
            std::memcmp(small_.data() + g.start, small.data(), g.bytes) == 0)
            return slot;
    }
}

// Twice the room once the table is half full.
void NameIndex::Grow()
{
    std::vector<uint32_t> table(table_.empty() ? 1024 : 2 * table_.size(), 0);
    size_t mask = table.size() - 1;
    // Groups are already distinct, so the stored hashes place them without comparing bytes.
    for (uint32_t g = 0; g < groups_.size(); g++) {
        size_t slot = groups_[g].hash & mask;
        while (table[slot] != 0)
            slot = (slot + 1) & mask;
        table[slot] = g + 1;
    }
    table_.swap(table);
}

uint32_t NameIndex::Add(std::string_view name)
{
    // Must precede Slot: growing moves the slots. With 1024 slots, the table doubles once 512
    // groups are held.
    if (2 * (groups_.size() + 1) > table_.size())
        Grow();
    std::string_view small = Small(name);
    uint32_t hash = Hash(small);
    size_t slot = Slot(small, hash);
    uint32_t index = static_cast<uint32_t>(next_.size());
    next_.push_back(kNone);
    if (table_[slot] == 0) {
        groups_.push_back(
            {index, index, static_cast<uint32_t>(small_.size()), static_cast<uint32_t>(small.size()), hash});
        small_.append(small);
        table_[slot] = static_cast<uint32_t>(groups_.size());
        return kNone;
    }
    Group& g = groups_[table_[slot] - 1];
    uint32_t before = g.last;
    // A repeat joins the chain's end; its predecessor is returned, not the first.
    next_[before] = index;
    g.last = index;
    return before;
}

uint32_t NameIndex::Find(std::string_view name) const
{
    if (table_.empty())
        return kNone;
    std::string_view small = Small(name);
    uint32_t held = table_[Slot(small, Hash(small))];
    return held == 0 ? kNone : groups_[held - 1].first;
}
