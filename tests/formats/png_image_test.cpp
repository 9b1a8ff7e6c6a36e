#include "formats/png_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/picture_colours.h"
#include "formats/stored_png.h"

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

std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::vector<std::uint8_t> Chunk(const char* type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> chunk;
  const auto put = [&chunk](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      chunk.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  put(static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  put(Crc(chunk.data() + 4, chunk.size() - 4));
  return chunk;
}

// The PNG's chunks up to its image data, that data cut into chunks of `piece` bytes, `extra`
// image data after it, and the end.
std::vector<std::uint8_t> Rechunked(const std::vector<std::uint8_t>& png, std::size_t piece,
                                    std::size_t extra) {
  std::vector<std::uint8_t> head(png.begin(), png.begin() + 8), data;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = static_cast<std::size_t>(png[at]) << 24 | png[at + 1] << 16 |
                               png[at + 2] << 8 | png[at + 3];
    const std::string type(png.begin() + static_cast<long>(at) + 4,
                           png.begin() + static_cast<long>(at) + 8);
    if (type == "IDAT") {
      data.insert(data.end(), png.begin() + static_cast<long>(at) + 8,
                  png.begin() + static_cast<long>(at + 8 + length));
    } else if (type != "IEND") {
      head.insert(head.end(), png.begin() + static_cast<long>(at),
                  png.begin() + static_cast<long>(at + 12 + length));
    }
    at += 12 + length;
  }
  for (std::size_t at = 0; at < data.size(); at += piece) {
    const auto chunk =
        Chunk("IDAT", {data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(std::min(at + piece, data.size()))});
    head.insert(head.end(), chunk.begin(), chunk.end());
  }
  if (extra > 0) {
    const auto chunk = Chunk("IDAT", std::vector<std::uint8_t>(extra));
    head.insert(head.end(), chunk.begin(), chunk.end());
  }
  const auto end = Chunk("IEND", {});
  head.insert(head.end(), end.begin(), end.end());
  return head;
}

// libpng would inflate all of it, however much: a gigabyte takes seconds.
TEST(PngImage, MoreImageDataThanTheStatedSizeCanHoldIsRefusedUnread) {
  std::vector<Rgb> palette(16);
  std::vector<std::uint8_t> indices(64 * 64);
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint8_t>(i * 7 % 16);
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodeIndexedPng(64, 64, indices, palette, png, error)) << error;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    bool read;
  } cases[] = {
      {"as written", png, true},
      {"image data in one-byte chunks", Rechunked(png, 1, 0), true},
      {"its deflate stream stored", EncodeStoredIndexedPng(64, 64, indices, PaletteRgbs()), true},
      {"a little more after its image", Rechunked(png, 1 << 16, 100), true},
      {"a megabyte more", Rechunked(png, 1 << 16, 1 << 20), false},
      {"as much more in small chunks", Rechunked(Rechunked(png, 1 << 16, 1 << 20), 4096, 0), false},
  };
  for (const auto& c : cases) {
    PngRgba image;
    error.clear();
    EXPECT_EQ(DecodePng(c.file, kAnySize, image, error), c.read) << c.what << ": " << error;
    if (!c.read) {
      EXPECT_EQ(error, "damaged PNG: more image data than a 64x64 image holds") << c.what;
    }
  }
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
