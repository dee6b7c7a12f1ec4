// Breaks a text into the lines of a pane: at each CR LF, and at word
// boundaries where a line would run past the pane's width.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
    size_t start;   // offset of the line's first byte in the text
    size_t length;  // bytes shown, without the line break or the spaces it swallowed
};

// charWidths gives the advance of each byte in pixels. A word wider than the
// pane is broken between characters; a line always holds at least one
// character, so a pane narrower than one character still makes progress.
// The result has at least one line; a text that ends in CR LF ends with an
// empty line.
std::vector<TextLine> WrapText(std::string_view text, int width, const int (&charWidths)[256]);

}  // namespace platform
