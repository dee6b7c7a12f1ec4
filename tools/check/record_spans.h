// Where each record of a catalogue file lies, found by the delimiters the
// readers look for: record i here is record i of the store after a load.
// The spans follow the file as a whole; the readers' chunk limits are not
// applied, so that a record too long to be read still has its span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The delimiters found in a record: four in place, as many as a link or a
// service has, the others after them on the heap, so that a file of a
// million records is not a million allocations. A catalogue file is read
// only up to 2 GB (its size is a LONG), so 32 bits hold a place in it.
class Marks {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t operator[](size_t i) const { return i < kInPlace ? inPlace_[i] : more_[i - kInPlace]; }
    size_t back() const { return (*this)[count_ - 1]; }
    void push_back(size_t mark)
    {
        if (count_ < kInPlace)
            inPlace_[count_] = static_cast<uint32_t>(mark);
        else
            more_.push_back(static_cast<uint32_t>(mark));
        count_++;
    }

private:
    static constexpr size_t kInPlace = 4;
    uint32_t inPlace_[kInPlace];
    uint32_t count_ = 0;
    std::vector<uint32_t> more_;
};

struct Span {
    size_t start;   // where the reader begins to cut it
    Marks marks;    // the delimiters found, in the order looked for
    size_t end;     // one past its last byte; the next record starts here
    bool complete;  // every delimiter was found
};

// serv.txt: marks are "[Ser]", "[Niv]", "[Txt]" and "[Cnt]".
std::vector<Span> ServSpans(std::string_view bytes);
// ltbds.txt: marks are "1-" to "9-".
std::vector<Span> BdSpans(std::string_view bytes);
// Lig_Int.txt: marks are the three ";" and the CR.
std::vector<Span> LigaSpans(std::string_view bytes);
// lstbds.txt: marks are the CR of the theme line and of each body line.
std::vector<Span> TemaSpans(std::string_view bytes);

// The records of a file its reader took: the spans before the first
// incomplete one.
std::vector<Span> Records(std::vector<Span> spans);
