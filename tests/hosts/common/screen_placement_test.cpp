#include "hosts/common/screen_placement.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace bittiler {
namespace {

TEST(ScreenPlacementTest, TheLargestWholeScaleThatFitsCentredOnBlack) {
  struct Case {
    int width, height, scale, left, top;
    bool covers;
  };
  const Case cases[] = {
      {640, 400, 1, 0, 0, true},        {1280, 800, 2, 0, 0, true},
      {1279, 800, 1, 319, 200, false},  // a pixel short of 2: back to 1, centred
      {1920, 1080, 2, 320, 140, false}, {2560, 1600, 4, 0, 0, true},
      {3000, 1000, 2, 860, 100, false}, {500, 300, 1, -70, -50, true},  // smaller than the screen
  };
  for (const Case& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.width, c.height);
    EXPECT_EQ(p.scale, c.scale) << c.width << " x " << c.height;
    EXPECT_EQ(p.left, c.left) << c.width << " x " << c.height;
    EXPECT_EQ(p.top, c.top) << c.width << " x " << c.height;
    EXPECT_EQ(p.covers_window, c.covers) << c.width << " x " << c.height;
  }
}

TEST(ScreenPlacementTest, EveryScreenPixelMapsToItselfAndBackAtEveryScale) {
  for (const auto& [width, height] :
       {std::pair{640, 400}, {1366, 768}, {1920, 1080}, {3840, 2160}}) {
    const ScreenPlacement p = PlaceScreen(width, height);
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 399}, {10, 10}, {394, 394}, {620, 90}}) {
      EXPECT_EQ(p.ScreenX(p.WindowX(x)), x);
      EXPECT_EQ(p.ScreenY(p.WindowY(y)), y);
      // Every window pixel of the screen pixel maps to it, the last one included.
      EXPECT_EQ(p.ScreenX(p.left + x * p.scale + p.scale - 1), x);
      EXPECT_EQ(p.ScreenY(p.top + y * p.scale), y);
    }
    // The black border lies outside the screen, never on its edge pixels.
    EXPECT_EQ(p.ScreenX(p.left - 1), -1);
    EXPECT_EQ(p.ScreenY(p.top + kScreenHeight * p.scale), kScreenHeight);
  }
}

}  // namespace
}  // namespace bittiler
