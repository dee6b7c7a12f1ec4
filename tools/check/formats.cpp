/*
 * Turns a record's span into a name, an offset or the text of a message, with a table of what sets
 * the four catalogue files apart. What a mark in a span stands for depends on the file, so
 * RecordName, TooLong and Missing switch on format.file. TooLong and Missing put the record's name
 * in front through Named, which gets it from RecordName as a view into the caller's bytes.
 */
#include "tools/check/formats.h"

#include "catalogue/catalogue.h"
#include "tools/check/catalogue_file.h"

namespace {

// In the order of a service's marks, so that the number of marks found is the index of the first
// one missing.
const char* const kServMarkers[] = {"[Ser]", "[Niv]", "[Txt]", "[Cnt]"};

// The bytes from `from` up to the first of `to` or a line end.
std::string_view LineFrom(std::string_view bytes, size_t from, size_t to)
{
    // A marker at the very end of the file puts `from` past the last byte, where substr would
    // throw.
    if (from >= bytes.size())
        return {};
    size_t end = std::min(bytes.find_first_of("\r\n", from), std::min(to, bytes.size()));
    return bytes.substr(from, end - from);
}

}  // namespace

std::string Named(const Format& format, std::string_view bytes, const Span& span)
{
    std::string_view name = RecordName(format, bytes, span);
    std::string named = format.record;
    if (!name.empty()) {
        named += ' ';
        named += Quoted(name);
    }
    return named;
}

const std::vector<Format>& Formats()
{
    static const std::vector<Format> formats = {
        {kServ, ReadServ, &numserv, ServSpans, "service", "services", 8000, false},
        {kBd, ReadBd, &numbd, BdSpans, "database", "databases", 5000, false},
        {kLiga, ReadLiga, &numlig, LigaSpans, "link", "links", 1000, true},
        {kTema, ReadTema, &numtema, TemaSpans, "theme", "themes", 1000, true},
    };
    return formats;
}

std::string_view RecordName(const Format& format, std::string_view bytes, const Span& span)
{
    const size_t none = std::string_view::npos;
    switch (format.file) {
    case kServ:
        // Seven bytes skip "[Ser]" and its CR LF: the name is on the line below the marker.
        return span.marks.empty()
                   ? std::string_view()
                   : LineFrom(bytes, span.marks[0] + 7, span.marks.size() > 1 ? span.marks[1] : none);
    case kBd:
        // The name follows "1-" on the same line, so only the marker's two bytes are skipped.
        return span.marks.empty()
                   ? std::string_view()
                   : LineFrom(bytes, span.marks[0] + 2, span.marks.size() > 1 ? span.marks[1] : none);
    case kLiga:
        return LineFrom(bytes, span.start, span.marks.empty() ? none : span.marks[0]);
    default:
        return LineFrom(bytes, span.start, none);
    }
}

size_t RecordHead(const Format& format, const Span& span)
{
    return (format.file == kServ || format.file == kBd) && !span.marks.empty() ? span.marks[0] : span.start;
}

std::string TooLong(const Format& format, std::string_view bytes, const Span& span, bool cut)
{
    size_t length = span.end - span.start;
    bool last = span.end == bytes.size() && !cut;
    size_t limit;
    std::string what;
    switch (format.file) {
    case kServ:
    case kBd: {
        // The chunk must also hold the next record's marker; a last record
        // that fills a whole chunk may still go on.
        size_t marker = format.file == kServ ? 5 : 2;
        // For services 8000 - 1 = 7999 bytes for the last and 8000 - 5 = 7995 for the others; for
        // databases 4999 and 4998.
        limit = last ? format.chunk - 1 : format.chunk - marker;
        what = std::string(last ? "for the last " : "for a ") + format.record +
               (last ? "" : " that another follows");
        break;
    }
    case kLiga:
        // marks[3] is the CR of a complete link and the LF after it does not count: a start at 200
        // and a CR at 1199 give 1000 bytes, which just fit.
        length = span.complete ? span.marks[3] + 1 - span.start : length;
        limit = format.chunk;
        what = "up to its CR";
        break;
    default:
        limit = format.chunk - 1;
        what = "for a theme with its names and closing line";
        break;
    }
    // A cut record is reported even when the part kept is within the limit, as its real length is
    // not known.
    if (length <= limit && !cut)
        return {};
    return Named(format, bytes, span) + " is " + (cut ? "more than " : "") + std::to_string(length) +
           " bytes long; the reader reads " + std::to_string(format.chunk) +
           " bytes at a time and takes at most " + std::to_string(limit) + " bytes " + what + ": shorten it";
}

std::string Missing(const Format& format, std::string_view bytes, const Span& span)
{
    switch (format.file) {
    case kServ:
    case kBd: {
        if (span.marks.empty())
            return std::string("no record starts before the end of the file: there is no \"") +
                   (format.file == kServ ? "[Ser]" : "1-") + "\" marker";
        // Two marks found name the third marker, "[Txt]" or "3-". A service must have fewer than
        // four marks here, or the index passes the table.
        std::string marker = format.file == kServ ? kServMarkers[span.marks.size()]
                                                  : std::to_string(span.marks.size() + 1) + "-";
        return Named(format, bytes, span) + " has no \"" + marker + "\" marker before the end of the file";
    }
    case kLiga:
        if (span.marks.size() < 3)
            return "the line has " + std::to_string(span.marks.size()) +
                   " of the three \";\" that end its first fields, up to the end of the file";
        return "the last line has no CR";
    default:
        return "the last line has no CR";
    }
}
