// What the check knows of each of the four catalogue files: its reader, its
// counter, how its records are found, and its readers' limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win16.h"
#include "tools/check/record_spans.h"
#include "tools/check/report.h"

struct Format {
    FileId file;
    int (*read)(void);
    LONG* counter;
    std::vector<Span> (*spans)(std::string_view bytes);
    const char* record;   // "service", "database", ...
    const char* records;  // its plural
    unsigned chunk;       // the reader's chunk size
    // The reader finds its record ends by the CR of each line, so that a
    // line end without its CR breaks the record itself.
    bool cutsAtCr;
};

// In the order the program loads them.
const std::vector<Format>& Formats();

// The record's name or first title, as stored; empty when it has none.
std::string_view RecordName(const Format& format, std::string_view bytes, const Span& span);

// The kind of record and its name in quotes: service "Quilvar Dados".
std::string Named(const Format& format, std::string_view bytes, const Span& span);

// The offset of the record's first line: its first marker, or its start.
size_t RecordHead(const Format& format, const Span& span);

// When the reader cannot take the record whole from one chunk: why, with its
// length and the limit. Empty when it fits. `cut`: the bytes kept end inside
// the record, which is longer than they show.
std::string TooLong(const Format& format, std::string_view bytes, const Span& span, bool cut = false);

// What an incomplete record lacks before the end of the file.
std::string Missing(const Format& format, std::string_view bytes, const Span& span);
