// Word wrapping of a message box's text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Breaks text into lines no wider than maxWidth, as measured by `width`:
// at each line end (CR LF, LF or CR) and between words; the spaces at a break
// are dropped, and a word wider than a line is split between characters.
std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& width);

}  // namespace platform
