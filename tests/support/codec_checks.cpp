/*
 * Supplies pictures for the codec tests and judges what a decoder makes of them. Noise or a
 * picture of the program goes through a codec, and the result is compared pixel by pixel; damaged
 * files must be refused for the expected reason.
 */
#include "support/codec_checks.h"

#include <gtest/gtest.h>

#include "formats/picture_pixels.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "support/built_pictures.h"

namespace bittiler::testing {

IndexedPicture NoisePicture(int width, int height, std::mt19937& random) {
  IndexedPicture picture{width, height, {}, std::nullopt};
  for (int i = 0; i < width * height; ++i) {
    // The low four bits give colours 0 to 15.
    picture.pixels.push_back(static_cast<std::uint8_t>(random() & 15));
  }
  return picture;
}

IndexedPicture ProgramPicture(const std::string& name) {
  const auto block = BuiltPicture(name);
  return {BlockWidth(block), BlockHeight(block), PixelsOfBlock(block), std::nullopt};
}

void ExpectSamePicture(const IndexedPicture& decoded, const IndexedPicture& original) {
  ASSERT_EQ(decoded.width, original.width);
  ASSERT_EQ(decoded.height, original.height);
  for (std::size_t i = 0; i < original.pixels.size(); ++i) {
    // Stops at the first difference; at width 16, index 35 is reported as (3, 2).
    ASSERT_EQ(decoded.pixels[i], original.pixels[i])
        << "first wrong pixel (" << i % original.width << ", " << i / original.width << ")";
  }
  ASSERT_TRUE(decoded.palette.has_value());
  EXPECT_EQ(*decoded.palette, original.palette.value_or(kDefaultPalette));
}

void ExpectEachRefused(PictureDecoder decode, std::span<const DamagedFile> cases) {
  for (const DamagedFile& c : cases) {
    // Adds the case's name to any failure inside the loop.
    SCOPED_TRACE(c.name);
    IndexedPicture picture;
    std::string error;
    EXPECT_FALSE(decode(c.file, picture, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace bittiler::testing
