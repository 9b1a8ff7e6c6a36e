#include "hosts/common/changed_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// The changed tiles as a picture: one character per tile, '#' inside a rectangle found.
std::string TileMap(const std::vector<ChangedArea>& areas) {
  std::string map;
  for (int row = 0; row < kScreenHeight / kChangedTileSize; ++row) {
    for (int column = 0; column < kScreenWidth / kChangedTileSize; ++column) {
      int covering = 0;
      for (const ChangedArea& area : areas) {
        covering += column * kChangedTileSize >= area.x &&
                    column * kChangedTileSize < area.x + area.width &&
                    row * kChangedTileSize >= area.y &&
                    row * kChangedTileSize < area.y + area.height;
      }
      map += covering == 0 ? '.' : covering == 1 ? '#' : '2';
    }
    map += '\n';
  }
  return map;
}

TEST(ChangedTilesTest, EveryChangedPixelIsSentOnceAndFarApartChangesApart) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> pixels;
    std::size_t rectangles;
  } cases[] = {
      {"nothing", {}, 0},
      {"one pixel", {{5, 7}}, 1},
      // A click: the cell, the preview far to the right and the position below it.
      {"a click", {{100, 100}, {101, 101}, {470, 140}, {520, 40}, {530, 40}}, 3},
      // Tiles side by side join into one rectangle; a row below with the same columns too.
      {"a block", {{32, 32}, {48, 32}, {32, 48}, {63, 63}}, 1},
      // A step: the second row of tiles is wider, so it is a rectangle of its own.
      {"a step", {{32, 32}, {32, 48}, {48, 48}}, 2},
      {"corners", {{0, 0}, {639, 0}, {0, 399}, {639, 399}}, 4},
      // The same columns far apart down the screen stay apart.
      {"two columns", {{0, 0}, {0, 399}, {320, 0}, {320, 399}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = std::make_unique<Frame>();
    auto after = std::make_unique<Frame>();
    std::string wanted = TileMap({});
    for (const auto& [x, y] : c.pixels) {
      after->pixels[static_cast<std::size_t>(y) * kScreenWidth + x] = 0xFFFFFF;
      wanted[static_cast<std::size_t>(y / kChangedTileSize * (kScreenWidth / kChangedTileSize + 1) +
                                      x / kChangedTileSize)] = '#';
    }
    const std::vector<ChangedArea> areas = FindChangedTiles(*before, *after);
    EXPECT_EQ(TileMap(areas), wanted);
    EXPECT_EQ(areas.size(), c.rectangles);
  }
}

TEST(ChangedTilesTest, AWholeNewScreenIsOneRectangle) {
  const auto before = std::make_unique<Frame>();
  auto after = std::make_unique<Frame>();
  after->pixels.fill(0xFF123456);
  const std::vector<ChangedArea> areas = FindChangedTiles(*before, *after);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].x, 0);
  EXPECT_EQ(areas[0].y, 0);
  EXPECT_EQ(areas[0].width, kScreenWidth);
  EXPECT_EQ(areas[0].height, kScreenHeight);
}

// The machine says where a frame may have changed: both look there and nowhere else, and a
// part said to have changed that is the same as before is not sent.
TEST(ChangedWithinTest, OnlyThePartsNamedAreLookedAtAndOnlyTheirChangesFound) {
  const auto before = std::make_unique<Frame>();
  auto after = std::make_unique<Frame>();
  for (const auto& [x, y] : {std::pair{20, 20}, {100, 300}, {600, 40}}) {
    after->pixels[static_cast<std::size_t>(y) * kScreenWidth + x] = 0xFFFFFF;
  }
  const std::vector<ChangedArea> within = {{16, 16, 16, 16}, {592, 32, 32, 32}, {320, 0, 64, 64}};
  const std::vector<ChangedArea> tiles = FindChangedTiles(*before, *after, within);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(std::pair(tiles[0].x, tiles[0].y), std::pair(16, 16));
  EXPECT_EQ(std::pair(tiles[1].x, tiles[1].y), std::pair(592, 32));
  const ChangedArea area = FindChangedArea(*before, *after, within);
  EXPECT_EQ(area.x, 20);
  EXPECT_EQ(area.y, 20);
  EXPECT_EQ(area.width, 581);
  EXPECT_EQ(area.height, 21);
  // Parts reaching off the screen are cut at its edge.
  const std::vector<ChangedArea> beyond = {{-16, 288, 160, 160}};
  EXPECT_EQ(FindChangedArea(*before, *after, beyond).y, 300);
  EXPECT_TRUE(FindChangedTiles(*before, *after, std::vector<ChangedArea>{}).empty());
}

}  // namespace
}  // namespace bittiler
