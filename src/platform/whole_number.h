// A whole decimal number as a command line, a script or a stored record writes it.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

namespace bittiler {

// The number `text` is, whole, in [low, high]; nothing for anything else ("", "+1", "3x", "1e3").
std::optional<int> WholeNumber(std::string_view text, int low = std::numeric_limits<int>::min(),
                               int high = std::numeric_limits<int>::max());

}  // namespace bittiler
