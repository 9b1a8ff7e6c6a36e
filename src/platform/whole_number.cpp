/*
 * The number counts only if from_chars used up the whole text without overflow and the value lies
 * within both bounds.
 */
#include "platform/whole_number.h"

#include <charconv>

namespace bittiler {

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace bittiler
