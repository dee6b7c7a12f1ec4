/*
 * Cuts the text of a catalogue file into records by searching for its delimiters in a fixed order.
 * Each cutter starts a span where the one before ended and stops at the first delimiter it cannot
 * find. Such an incomplete span reaches to the end of the file, so there is at most one and it
 * comes last. Records then drops it, leaving the spans that can be paired with the store by index.
 */
#include "tools/check/record_spans.h"

#include <algorithm>
#include <string>

namespace {

const size_t npos = std::string_view::npos;

// Records made of markers that are looked for one after the other, each
// from `skip` bytes past the one before; the first marker of the next
// record ends the last field.
std::vector<Span> MarkerSpans(std::string_view bytes, const std::vector<std::string>& markers, size_t skip)
{
    std::vector<Span> spans;
    size_t pos = 0;
    while (pos < bytes.size()) {
        Span span{pos, {}, bytes.size(), false};
        size_t from = pos;
        for (const std::string& marker : markers) {
            size_t at = bytes.find(marker, from);
            if (at == npos)
                break;
            span.marks.push_back(at);
            from = at + skip;
        }
        span.complete = span.marks.size() == markers.size();
        if (span.complete) {
            // The search starts after the last marker, so the record cannot end at its own first
            // one.
            size_t next = bytes.find(markers[0], from);
            span.end = next == npos ? bytes.size() : next;
        }
        spans.push_back(span);
        pos = span.end;
    }
    return spans;
}

}  // namespace

std::vector<Span> ServSpans(std::string_view bytes)
{
    // Each marker is 5 characters long; 7 also passes the two bytes after it.
    return MarkerSpans(bytes, {"[Ser]", "[Niv]", "[Txt]", "[Cnt]"}, 7);
}

std::vector<Span> BdSpans(std::string_view bytes)
{
    return MarkerSpans(bytes, {"1-", "2-", "3-", "4-", "5-", "6-", "7-", "8-", "9-"}, 2);
}

std::vector<Span> LigaSpans(std::string_view bytes)
{
    std::vector<Span> spans;
    size_t pos = 0;
    while (pos < bytes.size()) {
        Span span{pos, {}, bytes.size(), false};
        size_t from = pos;
        for (char end : {';', ';', ';', '\r'}) {
            size_t at = bytes.find(end, from);
            if (at == npos)
                break;
            span.marks.push_back(at);
            from = at + 1;
        }
        span.complete = span.marks.size() == 4;
        // Steps over CR LF; min covers a file that ends with the CR.
        if (span.complete)
            span.end = std::min(span.marks[3] + 2, bytes.size());
        spans.push_back(span);
        pos = span.end;
    }
    return spans;
}

// In "[A]", "x", an empty line and "[B]", each ended by CR LF, the first span has marks 3, 6 and 8
// and ends at 10, where "[B]" begins.
std::vector<Span> TemaSpans(std::string_view bytes)
{
    std::vector<Span> spans;
    size_t pos = 0;
    while (pos < bytes.size()) {
        Span span{pos, {}, bytes.size(), false};
        size_t cr = bytes.find('\r', pos);
        if (cr != npos) {
            span.complete = true;
            span.marks.push_back(cr);
            size_t line = cr + 2;
            // The body runs up to a line that begins with "[", the first body
            // line excepted. A last line without its CR is left over.
            while (line < bytes.size()) {
                cr = bytes.find('\r', line);
                // `line` still points at the unfinished line, so this span ends there and the rest
                // becomes an incomplete span of its own.
                if (cr == npos)
                    break;
                span.marks.push_back(cr);
                line = cr + 2;
                if (line >= bytes.size() || bytes[line] == '[')
                    break;
            }
            span.end = std::min(line, bytes.size());
        }
        spans.push_back(span);
        pos = span.end;
    }
    return spans;
}

std::vector<Span> Records(std::vector<Span> spans)
{
    // With no incomplete span, find_if gives end() and erase removes nothing.
    auto incomplete = std::find_if(spans.begin(), spans.end(), [](const Span& s) { return !s.complete; });
    spans.erase(incomplete, spans.end());
    return spans;
}
