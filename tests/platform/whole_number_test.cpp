/*
 * Checks with one table that WholeNumber accepts a text only if all of it is a decimal number
 * within the bounds, and gives nullopt otherwise.
 */
#include "platform/whole_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace bittiler {
namespace {

TEST(WholeNumberTest, TakesOnlyAWholeDecimalNumberInItsRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    std::string text;
    int low, high;
    std::optional<int> value;
  } cases[] = {
      {"16", 16, 64, 16},
      {"64", 16, 64, 64},
      {"15", 16, 64, std::nullopt},
      {"65", 16, 64, std::nullopt},
      {"-3", -5, 5, -3},
      {"0", 0, 0, 0},
      {"", 0, 9, std::nullopt},
      {" 1", 0, 9, std::nullopt},
      {"1 ", 0, 9, std::nullopt},
      {"+1", 0, 9, std::nullopt},
      {"3x", 0, 9, std::nullopt},
      {"1e3", 0, 9999, std::nullopt},
      {"0x10", 0, 99, std::nullopt},
      {"2147483647", 0, kMax, kMax},
      {"2147483648", 0, kMax, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeNumber(c.text, c.low, c.high), c.value) << '"' << c.text << '"';
  }
  // Without bounds the full int range is open. The minimum has no positive counterpart in int, so
  // parsing the digits first and negating afterwards would overflow.
  EXPECT_EQ(WholeNumber("-2147483648"), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace bittiler
