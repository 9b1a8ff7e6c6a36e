/*
 * Writes indexed pictures with EncodeStoredIndexedPng and reads them back through DecodePng, so
 * the writer is judged by a separate decoder. One test compares size and RGBA values over several
 * sizes, the other expects bad sizes to throw. Both take their colours from Palette().
 */
#include "formats/stored_png.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "formats/png_image.h"

namespace bittiler {
namespace {

std::array<Rgb, 16> Palette() {
  std::array<Rgb, 16> palette;
  for (int i = 0; i < 16; ++i) {
    // The sixteen entries differ from one another and their channels run differently (entry 1 is
    // 16, 254, 3), so a wrong index or swapped channels shows.
    palette[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i),
                  static_cast<std::uint8_t>(i * 3)};
  }
  return palette;
}

// libpng must read back every index, whatever the width's parity and however many stored
// blocks the image takes (the last case needs two).
TEST(StoredPng, LibpngReadsBackEveryPixel) {
  const struct { int width, height; } sizes[] = {{1, 1}, {3, 2}, {16, 16}, {64, 64}, {601, 300}};
  const auto palette = Palette();
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(size.width) * size.height);
    for (std::size_t i = 0; i < indices.size(); ++i)
      indices[i] = static_cast<std::uint8_t>((i * 7 + i / 5) % 16);
    const auto png = EncodeStoredIndexedPng(size.width, size.height, indices, palette);
    PngRgba image;
    std::string error;
    ASSERT_TRUE(DecodePng(
        png, [](std::uint32_t, std::uint32_t) { return std::string(); }, image, error))
        << error;
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const Rgb& want = palette[indices[i]];
      const std::uint8_t* have = &image.rgba[i * 4];
      ASSERT_EQ((std::array<int, 4>{have[0], have[1], have[2], have[3]}),
                (std::array<int, 4>{want.r, want.g, want.b, 255}))
          << "pixel " << i;
    }
  }
}

TEST(StoredPng, RefusesPixelsThatDoNotFillTheImage) {
  // Four pixels are one too many for 3 x 1. For 0 x 0 the empty list does match the area, yet the
  // size itself must be refused.
  const std::vector<std::uint8_t> four(4);
  EXPECT_THROW(EncodeStoredIndexedPng(3, 1, four, Palette()), std::invalid_argument);
  EXPECT_THROW(EncodeStoredIndexedPng(0, 0, {}, Palette()), std::invalid_argument);
}

}  // namespace
}  // namespace bittiler
