#include "hosts/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <memory>

namespace bittiler {
namespace {

// Only the area, row by row at its own width, as red, green, blue and an opaque alpha whatever
// the frame's alpha byte says.
TEST(CanvasPixels, TheAreaAsImageDataBytes) {
  auto frame = std::make_unique<Frame>();
  for (std::size_t i = 0; i < frame->pixels.size(); ++i)
    frame->pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  const ChangedArea area{637, 10, 3, 2};
  std::vector<std::uint8_t> rgba(7, 0xEE);
  AreaAsRgba(*frame, area, rgba);
  ASSERT_EQ(rgba.size(), 3u * 2 * 4);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const std::uint32_t argb = frame->pixels[(10 + y) * kScreenWidth + 637 + x];
      const std::uint8_t* p = &rgba[(y * 3 + x) * 4];
      EXPECT_EQ(p[0], (argb >> 16) & 0xFF);
      EXPECT_EQ(p[1], (argb >> 8) & 0xFF);
      EXPECT_EQ(p[2], argb & 0xFF);
      EXPECT_EQ(p[3], 0xFF);
    }
  }
}

}  // namespace
}  // namespace bittiler
