#include "hosts/common/changed_area.h"

#include <gtest/gtest.h>

#include <memory>

namespace bittiler {
namespace {

struct Changed {
  const char* name;
  std::vector<std::pair<int, int>> pixels;  // x, y changed in the second frame
  ChangedArea expected;
};

void PrintTo(const Changed& c, std::ostream* out) {
  *out << c.name;
}

class ChangedAreaTest : public ::testing::TestWithParam<Changed> {};

TEST_P(ChangedAreaTest, IsTheSmallestRectangleHoldingEveryChangedPixel) {
  const auto before = std::make_unique<Frame>();
  const auto after = std::make_unique<Frame>();
  for (const auto& [x, y] : GetParam().pixels) {
    after->pixels[static_cast<std::size_t>(y) * kScreenWidth + x] = 0xFFFFFF;
  }
  const ChangedArea area = FindChangedArea(*before, *after);
  const ChangedArea& expected = GetParam().expected;
  EXPECT_EQ(area.x, expected.x);
  EXPECT_EQ(area.y, expected.y);
  EXPECT_EQ(area.width, expected.width);
  EXPECT_EQ(area.height, expected.height);
  EXPECT_EQ(area.Empty(), GetParam().pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedAreaTest,
    ::testing::Values(
        Changed{"Nothing", {}, {0, 0, 0, 0}}, Changed{"OnePixel", {{5, 7}}, {5, 7, 1, 1}},
        Changed{"Corners", {{0, 0}, {639, 399}}, {0, 0, 640, 400}},
        // A later row reaching further left than the first one must still widen the area.
        Changed{"WidensOnLaterRows", {{300, 10}, {20, 11}, {600, 200}}, {20, 10, 581, 191}},
        Changed{"LastColumnOnly", {{639, 100}, {639, 102}}, {639, 100, 1, 3}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace bittiler
