// The conversion of a whole input at once, from its form found over all of
// it: what the readers' door, which finds the form as the bytes go by and
// converts a piece at a time, must give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

std::string ConvertedWhole(const uint8_t* data, size_t size);

}  // namespace fuzzing
