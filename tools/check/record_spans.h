// Where each record of a catalogue file lies, found by the delimiters the
// readers look for: record i here is record i of the store after a load.
// The spans follow the file as a whole; the readers' chunk limits are not
// applied, so that a record too long to be read still has its span.
#pragma once

#include <string_view>
#include <vector>

struct Span {
    size_t start;               // where the reader begins to cut it
    std::vector<size_t> marks;  // the delimiters found, in the order looked for
    size_t end;                 // one past its last byte; the next record starts here
    bool complete;              // every delimiter was found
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
