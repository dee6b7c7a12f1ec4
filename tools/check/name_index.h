// Names found without regard to letter case, as the program's lstrcmpi
// compares them: each distinct name kept once in its small form, the names
// equal to it chained in the order they were added. No text is kept per
// name, so that a catalogue's every database costs a few bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Adds the next name, whose index is the count of names before it. The
    // index of the last name added before it that equals it, or kNone.
    uint32_t Add(std::string_view name);

    // The first name added that equals `name`, or kNone; Next gives the
    // others in the order they were added, then kNone.
    uint32_t Find(std::string_view name) const;
    uint32_t Next(uint32_t index) const { return next_[index]; }

    size_t Count() const { return next_.size(); }

private:
    struct Group {
        uint32_t first, last;   // the first and the last name added to it
        uint32_t start, bytes;  // its small form in small_
        uint32_t hash;
    };

    // The slot of table_ that holds the group of `small` or the empty slot
    // where it goes.
    size_t Slot(std::string_view small, uint32_t hash) const;
    std::string_view Small(std::string_view name) const;
    void Grow();

    std::string small_;  // every group's small form, one after the other
    std::vector<Group> groups_;
    std::vector<uint32_t> table_;  // 1 + the index of a group, 0 for none; a power of two long
    std::vector<uint32_t> next_;   // each name's next equal one
    mutable std::string scratch_;  // the small form of the name looked at
};
