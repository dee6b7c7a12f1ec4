// Word wrapping of a message box's text.
#include "platform/dialogs/text_wrap.h"

namespace platform {
namespace {

using Measure = std::function<int(std::string_view)>;

// Splits a word too wide for any line into pieces that fit, at least one
// character each.
void SplitWord(std::string_view word, int maxWidth, const Measure& width, std::vector<std::string>& lines)
{
    // Each pass removes one piece from the front. Starting at one character guarantees progress: a
    // character wider than maxWidth still gets a line, where starting at zero would loop forever.
    // With one unit per character and maxWidth 3, "abcdefg" becomes "abc", "def" and "g".
    while (!word.empty()) {
        size_t take = 1;
        while (take < word.size() && width(word.substr(0, take + 1)) <= maxWidth)
            ++take;
        lines.emplace_back(word.substr(0, take));
        word.remove_prefix(take);
    }
}

// Fills `line` word by word and moves it to `lines` when the next word no longer fits. One line is
// appended at the end in any case, so an empty or all-space paragraph still takes up a line.
// Leading and trailing spaces are lost as well.
void WrapParagraph(std::string_view paragraph, int maxWidth, const Measure& width,
                   std::vector<std::string>& lines)
{
    std::string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
        size_t wordStart = paragraph.find_first_not_of(' ', pos);
        if (wordStart == std::string_view::npos)
            break;
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos)
            wordEnd = paragraph.size();
        std::string_view gap = paragraph.substr(pos, wordStart - pos);
        std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        pos = wordEnd;

        std::string candidate =
            line.empty() ? std::string(word) : line + std::string(gap) + std::string(word);
        if (width(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before reuse.
        line.clear();
        if (width(word) <= maxWidth) {
            line = std::string(word);
        } else {
            SplitWord(word, maxWidth, width, lines);
            // The last piece goes back to being the open line, so the next word can still join it.
            line = std::move(lines.back());
            lines.pop_back();
        }
    }
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const Measure& width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), maxWidth, width,
                      lines);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        // CR LF counts as one break; otherwise it would add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

}  // namespace platform
