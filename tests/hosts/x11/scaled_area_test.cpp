/*
 * Compares ScaleArea with a plain pixel-by-pixel calculation, for areas that touch the frame's
 * corners and edges and for scales up to 5. NumberedFrame makes the source, and the test looks up
 * what each output pixel should hold, margin included.
 */
#include "hosts/x11/scaled_area.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bittiler {
namespace {

// A frame whose every pixel names its place, so a pixel taken from the wrong place shows.
std::unique_ptr<Frame> NumberedFrame() {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // A column needs ten bits, as 639 is below 1024, so row and column never overlap: (3, 5)
      // gives 5 * 1024 + 3 = 5123.
      frame->pixels[static_cast<std::size_t>(y * kScreenWidth + x)] =
          0xFF000000u | static_cast<std::uint32_t>(y << 10 | x);
    }
  }
  return frame;
}

TEST(ScaledAreaTest, EachScreenPixelBecomesASquareInPlace) {
  const auto frame = NumberedFrame();
  const struct {
    ChangedArea area;
    int scale;
  } cases[] = {
      {{0, 0, 1, 1}, 1},     {{3, 5, 4, 2}, 2},    {{630, 390, 10, 10}, 3},
      {{0, 399, 640, 1}, 2}, {{17, 0, 1, 400}, 5},
  };
  for (const auto& c : cases) {
    const int width = c.area.width * c.scale;
    const int height = c.area.height * c.scale;
    // Wider rows than the image: the stride must be honoured and the margin left alone.
    const std::size_t stride = static_cast<std::size_t>(width) + 3;
    std::vector<std::uint32_t> out(stride * static_cast<std::size_t>(height), 0xDEADBEEF);
    ScaleArea(*frame, c.area, c.scale, out.data(), stride);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (std::size_t x = 0; x < stride; ++x) {
        const std::uint32_t got = out[static_cast<std::size_t>(y) * stride + x];
        // Integer division leads a whole square back to one source pixel: at scale 3, output
        // columns 3 to 5 all read column 1 of the area.
        const std::uint32_t wanted =
            x < static_cast<std::size_t>(width)
                ? frame->pixels[static_cast<std::size_t>((c.area.y + y / c.scale) * kScreenWidth +
                                                         c.area.x + static_cast<int>(x) / c.scale)]
                : 0xDEADBEEF;
        // Counted here and reported once a case, not once a pixel.
        wrong += got != wanted;
      }
    }
    EXPECT_EQ(wrong, 0) << c.area.x << "," << c.area.y << " " << c.area.width << "x"
                        << c.area.height << " at " << c.scale;
  }
}

}  // namespace
}  // namespace bittiler
