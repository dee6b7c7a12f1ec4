// Line breaking for the edit pane.
#include "platform/controls/text_layout.h"

namespace platform {

namespace {

int WidthOf(unsigned char c, const int (&charWidths)[256])
{
    return charWidths[c];
}

// Wraps one paragraph (no CR LF inside) into lines appended to `lines`.
void WrapParagraph(std::string_view text, size_t begin, size_t end, int width, const int (&charWidths)[256],
                   std::vector<TextLine>& lines)
{
    size_t lineStart = begin;
    while (true) {
        int used = 0;
        size_t pos = lineStart;
        size_t lastBreak = 0;  // end of the last word that fits, 0 when none yet
        while (pos < end) {
            unsigned char c = static_cast<unsigned char>(text[pos]);
            int w = WidthOf(c, charWidths);
            if (c == ' ') {
                lastBreak = pos;
            }
            if (used + w > width && c != ' ') {
                break;
            }
            used += w;
            ++pos;
        }
        if (pos >= end) {
            lines.push_back({lineStart, end - lineStart});
            return;
        }
        size_t lineEnd;
        if (lastBreak > lineStart) {
            lineEnd = lastBreak;
        } else if (pos > lineStart) {
            lineEnd = pos;  // a word wider than the pane
        } else {
            lineEnd = pos + 1;  // not even one character fits
        }
        size_t length = lineEnd - lineStart;
        while (length > 0 && text[lineStart + length - 1] == ' ') {
            --length;
        }
        lines.push_back({lineStart, length});
        size_t next = lineEnd;
        while (next < end && text[next] == ' ') {
            ++next;
        }
        if (next >= end) {
            return;
        }
        lineStart = next;
    }
}

}  // namespace

std::vector<TextLine> WrapText(std::string_view text, int width, const int (&charWidths)[256])
{
    std::vector<TextLine> lines;
    size_t begin = 0;
    while (true) {
        size_t breakAt = text.find("\r\n", begin);
        size_t end = breakAt == std::string_view::npos ? text.size() : breakAt;
        WrapParagraph(text, begin, end, width, charWidths, lines);
        if (breakAt == std::string_view::npos) {
            break;
        }
        begin = breakAt + 2;
    }
    return lines;
}

}  // namespace platform
