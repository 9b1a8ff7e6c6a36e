// PNGs of every colour type and depth read by the formats' libpng reader, as the PNG codec
// (and with it every drop, load and bittiler-gra from-png) takes them in, and the PNGs written.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/picture_formats.h"
#include "formats/png_image.h"
#include "tools/gra_test_support.h"

namespace bittiler {
namespace {

using gra::testing::DecodedPng;
using gra::testing::ReadPngRgb;

struct PngRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fixtures of every colour type and depth, written with libpng directly: samples are given one
// number each, at the PNG's own depth.
struct Layout {
  const char* name;
  int colour_type;
  int bit_depth;
  bool interlaced;
};

struct Writer {
  std::vector<std::uint8_t> out;
  static void Write(png_structp png, png_bytep data, png_size_t length) {
    auto* self = static_cast<Writer*>(png_get_io_ptr(png));
    self->out.insert(self->out.end(), data, data + length);
  }
  static void Flush(png_structp) {}
};

std::vector<std::uint8_t> WritePng(const Layout& layout, int width, int height,
                                   const std::vector<unsigned>& samples,
                                   const std::vector<png_color>& palette = {},
                                   const std::vector<png_byte>& transparency = {}) {
  const int channels = layout.colour_type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                       : layout.colour_type == PNG_COLOR_TYPE_RGB        ? 3
                       : layout.colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                         : 1;
  const int sample_bytes = layout.bit_depth == 16 ? 2 : 1;
  std::vector<png_byte> data;
  for (const unsigned sample : samples) {
    if (sample_bytes == 2) data.push_back(static_cast<png_byte>(sample >> 8));
    data.push_back(static_cast<png_byte>(sample & 0xFF));
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * channels * sample_bytes;
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(data.data() + y * row_bytes);
  Writer writer;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("fixture PNG not written");
  }
  png_set_write_fn(png, &writer, Writer::Write, Writer::Flush);
  png_set_IHDR(png, info, width, height, layout.bit_depth, layout.colour_type,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!transparency.empty()) {
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  }
  // Fixtures may hold what a writer must not: palette indices past the palette.
  png_set_check_for_invalid_index(png, 1);
  png_write_info(png, info);
  if (layout.bit_depth < 8) png_set_packing(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return writer.out;
}

const PngSizeCheck kAnySize = [](std::uint32_t, std::uint32_t) { return std::string(); };

// The image, or its refusal thrown.
PngRgba Decode(const std::vector<std::uint8_t>& png, const PngSizeCheck& check = kAnySize) {
  PngRgba image;
  std::string error;
  if (!DecodePng(png, check, image, error)) throw PngRefused(error);
  return image;
}

TEST(PngDecode, EveryColourTypeAndDepthComesOutAsEightBitRgba) {
  // Four pixels: dark red, grey 0x77, white, and black at half alpha where the type has alpha.
  const std::vector<std::uint8_t> colour_rgba = {0xAA, 0,    0,    0xFF, 0x77, 0x77, 0x77, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0x80};
  const std::vector<std::uint8_t> grey_rgba = {0xAA, 0xAA, 0xAA, 0xFF, 0x77, 0x77, 0x77, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0x80};
  const auto opaque = [](std::vector<std::uint8_t> rgba) {
    rgba[15] = 0xFF;
    return rgba;
  };
  const struct {
    Layout layout;
    std::vector<unsigned> samples;  // 2 x 2 pixels
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {{"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4, false}, {10, 7, 15, 0}, opaque(grey_rgba)},
      {{"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false}, {0xAA, 0x77, 0xFF, 0}, opaque(grey_rgba)},
      {{"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false},
       {0xAAAA, 0x7777, 0xFFFF, 0},
       opaque(grey_rgba)},
      {{"grey+alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
       {0xAA, 0xFF, 0x77, 0xFF, 0xFF, 0xFF, 0, 0x80},
       grey_rgba},
      {{"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false},
       {0xAA, 0, 0, 0x77, 0x77, 0x77, 0xFF, 0xFF, 0xFF, 0, 0, 0},
       opaque(colour_rgba)},
      {{"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false},
       {0xAAAA, 0, 0, 0x7777, 0x7777, 0x7777, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0},
       opaque(colour_rgba)},
      {{"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
       {0xAA, 0, 0, 0xFF, 0x77, 0x77, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80},
       colour_rgba},
      {{"RGBA 16-bit interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
       {0xAAAA, 0, 0, 0xFFFF, 0x7777, 0x7777, 0x7777, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0,
        0, 0x8080},
       colour_rgba},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout.name);
    const PngRgba image = Decode(WritePng(c.layout, 2, 2, c.samples));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, c.expected);
  }
}

TEST(PngDecode, PaletteImagesExpandWithTheirTransparency) {
  const std::vector<png_color> palette = {
      {0xAA, 0, 0}, {0x77, 0x77, 0x77}, {0xFF, 0xFF, 0xFF}, {0, 0, 0}};
  const std::vector<png_byte> alpha = {0xFF, 0xFF, 0xFF, 0x80};
  const std::vector<std::uint8_t> expected = {0xAA, 0,    0,    0xFF, 0x77, 0x77, 0x77, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0x80};
  for (const int depth : {2, 4, 8}) {
    SCOPED_TRACE(depth);
    const auto png = WritePng({"palette", PNG_COLOR_TYPE_PALETTE, depth, false}, 2, 2, {0, 1, 2, 3},
                              palette, alpha);
    EXPECT_EQ(Decode(png).rgba, expected);
  }
}

TEST(PngDecode, PaletteIndicesPastThePaletteAreRefusedWhereTheyStand) {
  // Three colours, so every depth has room for an index with no colour behind it.
  const std::vector<png_color> palette = {{0xAA, 0, 0}, {0x77, 0x77, 0x77}, {0xFF, 0xFF, 0xFF}};
  for (const int depth : {2, 4, 8}) {
    SCOPED_TRACE(depth);
    const auto png =
        WritePng({"palette", PNG_COLOR_TYPE_PALETTE, depth, false}, 2, 2, {0, 2, 1, 3}, palette);
    try {
      Decode(png);
      ADD_FAILURE() << "decoded";
    } catch (const PngRefused& error) {
      EXPECT_STREQ(error.what(),
                   "damaged PNG: pixel (1, 1) is palette entry 3, past the palette's 3 colours");
    }
  }
}

TEST(PngDecode, SizeCheckSeesTheSizeAndCanRefuseIt) {
  const auto png = WritePng({"grey", PNG_COLOR_TYPE_GRAY, 8, false}, 3, 2, {1, 2, 3, 4, 5, 6});
  std::uint32_t seen_width = 0, seen_height = 0;
  Decode(png, [&](std::uint32_t w, std::uint32_t h) {
    seen_width = w;
    seen_height = h;
    return std::string();
  });
  EXPECT_EQ(seen_width, 3u);
  EXPECT_EQ(seen_height, 2u);
  try {
    Decode(png, [](std::uint32_t, std::uint32_t) { return std::string("no"); });
    ADD_FAILURE() << "decoded";
  } catch (const PngRefused& error) {
    EXPECT_STREQ(error.what(), "no");
  }
}

TEST(PngDecode, DamagedOrForeignBytesAreRefusedWithTheirReason) {
  const auto good =
      WritePng({"grey", PNG_COLOR_TYPE_GRAY, 8, false}, 4, 4, std::vector<unsigned>(16, 9));
  std::vector<std::uint8_t> bad_crc = good;
  bad_crc[30] ^= 0x01;  // a bit of the IHDR chunk's CRC
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG file"},
      {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "damaged PNG"},
      {"cut in the image data", std::vector<std::uint8_t>(good.begin(), good.end() - 20),
       "damaged PNG"},
      {"bad CRC", bad_crc, "damaged PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Decode(c.bytes);
      ADD_FAILURE() << "decoded";
    } catch (const PngRefused& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(PngDecode, APictureIsWrittenFourBitInTheDefaultPalette) {
  const std::vector<std::uint8_t> indices = {0, 1, 2, 3, 15, 14, 13, 12, 7, 7, 8, 9};
  const EncodedPicture encoded = FormatNamed("PNG")->encode({4, 3, indices, std::nullopt});
  ASSERT_EQ(encoded.refusal, "");
  const std::vector<std::uint8_t>& png = encoded.bytes;
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png[24], 4);                       // IHDR bit depth
  EXPECT_EQ(png[25], PNG_COLOR_TYPE_PALETTE);  // IHDR colour type
  const DecodedPng decoded = ReadPngRgb(png);
  ASSERT_EQ(decoded.width, 4);
  ASSERT_EQ(decoded.height, 3);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const Rgb expected = PaletteRgb(indices[i]);
    EXPECT_EQ((Rgb{decoded.rgb[i * 3], decoded.rgb[i * 3 + 1], decoded.rgb[i * 3 + 2]}), expected)
        << i;
  }
}

TEST(PngDecode, RgbOutputKeepsEveryByte) {
  std::vector<std::uint8_t> rgb(5 * 2 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 37);
  std::vector<std::uint8_t> png;
  std::string error;
  ASSERT_TRUE(EncodeRgbPng(5, 2, rgb, png, error)) << error;
  const DecodedPng decoded = ReadPngRgb(png);
  EXPECT_EQ(decoded.width, 5);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.rgb, rgb);
  EXPECT_FALSE(EncodeRgbPng(5, 3, rgb, png, error));
  EXPECT_EQ(error, "pixel count is not width * height");
}

}  // namespace
}  // namespace bittiler
