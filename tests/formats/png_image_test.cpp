#include "formats/png_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bittiler {
namespace {

const PngSizeCheck kAnySize = [](std::uint32_t, std::uint32_t) { return std::string(); };

PngRgba Decoded(const std::vector<std::uint8_t>& png) {
  PngRgba image;
  std::string error;
  EXPECT_TRUE(DecodePng(png, kAnySize, image, error)) << error;
  return image;
}

TEST(PngImage, IndexedPicturesTakeTheFewestBitsTheirPaletteAllows) {
  const struct {
    std::size_t colours;
    int depth;
  } cases[] = {{2, 1}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    std::vector<Rgb> palette(c.colours);
    for (std::size_t i = 0; i < c.colours; ++i) {
      palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7};
    }
    const std::vector<std::uint8_t> indices = {0, static_cast<std::uint8_t>(c.colours - 1), 1, 0};
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodeIndexedPng(2, 2, indices, palette, png, error)) << error;
    EXPECT_EQ(png[24], c.depth);  // IHDR bit depth
    const PngRgba image = Decoded(png);
    ASSERT_EQ(image.rgba.size(), 16u);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const Rgb& colour = palette[indices[i]];
      EXPECT_EQ(
          std::vector<std::uint8_t>(image.rgba.begin() + i * 4, image.rgba.begin() + i * 4 + 4),
          (std::vector<std::uint8_t>{colour.r, colour.g, colour.b, 0xFF}))
          << i;
    }
  }
}

TEST(PngImage, ARefusedSizeStopsTheReadWithItsReason) {
  const std::vector<std::uint8_t> rgb(3 * 2 * 3, 0x40);
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodeRgbPng(3, 2, rgb, png, error)) << error;
  PngRgba image;
  EXPECT_FALSE(DecodePng(
      png,
      [](std::uint32_t w, std::uint32_t h) { return std::to_string(w) + "x" + std::to_string(h); },
      image, error));
  EXPECT_EQ(error, "3x2");
  EXPECT_TRUE(image.rgba.empty());
}

TEST(PngImage, AnRgbFileHoldsEveryByteOrSaysWhyNot) {
  std::vector<std::uint8_t> rgb(7 * 3 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 41);
  const std::string path =
      ::testing::TempDir() + "png_image_test_" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(WriteRgbPng(path, 7, 3, rgb, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  std::remove(path.c_str());
  const PngRgba image = Decoded(file);
  ASSERT_EQ(image.width, 7);
  ASSERT_EQ(image.height, 3);
  for (std::size_t i = 0; i < 21; ++i) {
    EXPECT_EQ(image.rgba[i * 4], rgb[i * 3]) << i;
    EXPECT_EQ(image.rgba[i * 4 + 1], rgb[i * 3 + 1]) << i;
    EXPECT_EQ(image.rgba[i * 4 + 2], rgb[i * 3 + 2]) << i;
  }
  EXPECT_FALSE(WriteRgbPng("/nonexistent-folder/x.png", 7, 3, rgb, error));
  EXPECT_EQ(error, "cannot write /nonexistent-folder/x.png");
  EXPECT_FALSE(WriteRgbPng(path, 7, 4, rgb, error));
  EXPECT_EQ(error, "pixel count is not width * height");
}

}  // namespace
}  // namespace bittiler
