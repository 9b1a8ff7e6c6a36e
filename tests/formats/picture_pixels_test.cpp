#include "formats/picture_pixels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "formats/picture_file.h"
#include "platform/image_block.h"
#include "platform/machine.h"

namespace bittiler {
namespace {

std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint8_t>((i * 5 + i / 3) & 15);
  return colours;
}

// The block built without a screen must be the one the editor captures from its screen.
TEST(PicturePixels, BlockIsWhatCaptureTakesOfTheSamePixels) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {7, 3}, {8, 2}, {9, 4}, {16, 16}, {33, 5}, {64, 64}};
  for (const auto size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    ResetMachine(nullptr);
    Machine& machine = TheMachine();
    const auto colours = Pattern(size.width, size.height);
    const int left = 11, top = 7;  // off the byte grid of the screen
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        machine.pages[machine.active_page][PixelIndex(left + x, top + y)] =
            colours[static_cast<std::size_t>(y) * size.width + x];
      }
    }
    PictureBuffer captured{};
    CaptureBlock(left, top, left + size.width - 1, top + size.height - 1, captured);

    const auto built = BlockFromPixels(size.width, size.height, colours);
    const std::size_t bytes = ImageBlockSize(size.width, size.height);
    ASSERT_EQ(built.size(), (bytes + 1) / 2);
    for (std::size_t i = 0; i < bytes; ++i) {
      ASSERT_EQ(BlockByte(built, i), BlockByte(captured, i)) << "byte " << i;
    }
    EXPECT_EQ(PixelsOfBlock(built), colours);
    EXPECT_EQ(PixelsOfBlock(captured), colours);
  }
}

TEST(PicturePixels, PlanesHoldTheColourBitsLeftmostPixelInBitSeven) {
  // Colour 1 at x = 0 sets plane 0 only; colour 8 at x = 8 sets plane 3 in the second byte.
  std::vector<std::uint8_t> colours(9, 0);
  colours[0] = 1;
  colours[8] = 8;
  const auto file = EncodePictureFile(BlockFromPixels(9, 1, colours));
  const std::vector<std::uint8_t> expected = {
      0xFD, 0x00, 0x10, 0x40, 0x00, 12,   0,            // header: marker, segment, offset, length
      9,    0,    1,    0,                              // width, height
      0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};  // planes 0 to 3, two bytes each
  EXPECT_EQ(file, expected);
}

TEST(PicturePixels, OnlyTheLowFourBitsOfAColourCount) {
  const std::vector<std::uint8_t> colours = {0x1F, 0xF3, 0x20, 0x08};
  EXPECT_EQ(PixelsOfBlock(BlockFromPixels(2, 2, colours)),
            (std::vector<std::uint8_t>{15, 3, 0, 8}));
}

TEST(PicturePixels, RefusesSidesTheHeaderCannotHoldOrTooFewColours) {
  const std::vector<std::uint8_t> four(4, 1);
  EXPECT_THROW(BlockFromPixels(0, 4, four), std::invalid_argument);
  EXPECT_THROW(BlockFromPixels(4, -1, four), std::invalid_argument);
  EXPECT_THROW(BlockFromPixels(65536, 1, std::vector<std::uint8_t>(65536)), std::invalid_argument);
  EXPECT_THROW(BlockFromPixels(2, 3, four), std::invalid_argument);
  EXPECT_NO_THROW(BlockFromPixels(2, 2, four));
}

}  // namespace
}  // namespace bittiler
