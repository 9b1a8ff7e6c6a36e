/*
 * Checks how screen pixels are packed into image blocks and put back. The tests draw with
 * PutPixel, capture a rectangle into a word buffer, then inspect its bytes or paste it and read
 * the screen again. A block starts with its width and height in pixels, followed by rows that each
 * hold four bit planes in turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

using ImageBlockTest = testing::MachineTest;

// The size comes from the block's own header, so words of a larger buffer that lie past the
// picture do not take part in comparisons.
std::vector<std::uint8_t> Bytes(std::span<const std::uint16_t> block) {
  std::vector<std::uint8_t> bytes;
  const std::size_t size = ImageBlockSize(BlockWidth(block), BlockHeight(block));
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(BlockByte(block, i));
  return bytes;
}

TEST_F(ImageBlockTest, OnePixelOfColourFiveHasTheDocumentedBytes) {
  PutPixel(100, 100, 5);
  PictureBuffer block{};
  CaptureBlock(100, 100, 100, 100, block);
  // Colour 5 is binary 0101, so planes 0 and 2 have their leftmost bit set, 0x80, and planes 1 and
  // 3 are zero.
  EXPECT_EQ(Bytes(block),
            (std::vector<std::uint8_t>{0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x80, 0x00}));
}

TEST_F(ImageBlockTest, NineteenSquareBlockUsesThreeBytePlaneRows) {
  // A diagonal shows where each pixel lands: pixel 18 of row 18 is bit 5 of the third byte.
  for (int i = 0; i < 19; ++i) PutPixel(i, i, 15);
  PictureBuffer block{};
  // The corners are given in reverse, so this also covers a capture from bottom right to top left.
  CaptureBlock(18, 18, 0, 0, block);
  // Nineteen pixels need 3 bytes in each plane, so a row takes 12 bytes and the block 4 + 19 * 12
  // = 232.
  EXPECT_EQ(ImageBlockSize(19, 19), 232u);
  const auto bytes = Bytes(block);
  ASSERT_EQ(bytes.size(), 232u);
  const std::size_t last_row = 4 + 18 * 12;
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(bytes[last_row + plane * 3 + 2], 0x20) << "plane " << plane;
    EXPECT_EQ(bytes[last_row + plane * 3 + 0], 0x00);
  }
  EXPECT_EQ(BlockPixel(block, 18, 18), 15);
  EXPECT_EQ(BlockPixel(block, 17, 18), 0);
}

TEST_F(ImageBlockTest, CopyPasteRestoresAndTwoXorPastesCancel) {
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 30; ++y) PutPixel(200 + x, 100 + y, (x * 3 + y) & 15);
  }
  PictureBuffer original{};
  CaptureBlock(200, 100, 239, 129, original);
  PictureBuffer pattern{};
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 30; ++y) PutPixel(300 + x, 300 + y, (x ^ y) & 15);
  }
  CaptureBlock(300, 300, 339, 329, pattern);

  PasteBlock(200, 100, pattern, PasteMode::Xor);
  // At offset (5,3) the original colour is 18 & 15 = 2 and the pattern is 5 ^ 3 = 6, so the Xor
  // paste must leave 4.
  EXPECT_EQ(GetPixel(205, 103), ((5 * 3 + 3) & 15) ^ (5 ^ 3));
  PasteBlock(200, 100, pattern, PasteMode::Xor);
  PictureBuffer after{};
  CaptureBlock(200, 100, 239, 129, after);
  EXPECT_EQ(Bytes(after), Bytes(original));

  PasteBlock(200, 100, pattern, PasteMode::Copy);
  EXPECT_EQ(GetPixel(205, 103), 5 ^ 3);
  PasteBlock(200, 100, original, PasteMode::Copy);
  CaptureBlock(200, 100, 239, 129, after);
  EXPECT_EQ(Bytes(after), Bytes(original));
}

TEST_F(ImageBlockTest, PasteIgnoresTheUnusedBitsOfTheLastByte) {
  std::array<std::uint16_t, 8> block{};
  block[0] = 3;
  block[1] = 1;
  // Planes of one row: only the top three bits belong to pixels.
  SetBlockByte(block, 4, 0xFF);
  PutPixel(10, 10, 0);
  PutPixel(13, 10, 9);
  PasteBlock(10, 10, block, PasteMode::Copy);
  // Byte 4 is the first plane's, so the three pixels get colour 1. Pixel 13 would be the fourth
  // bit, which is set but lies outside the width of 3, so it keeps colour 9.
  EXPECT_EQ(GetPixel(10, 10), 1);
  EXPECT_EQ(GetPixel(12, 10), 1);
  EXPECT_EQ(GetPixel(13, 10), 9);
}

struct BadBlockCase {
  const char* name;
  int x, y, width, height;
  std::size_t buffer_words;
};

TEST_F(ImageBlockTest, BlocksThatDoNotFitAreErrorFive) {
  const BadBlockCase cases[] = {
      {"far corner right of the screen", 630, 0, 11, 1, 2001},
      {"far corner below the screen", 0, 390, 1, 11, 2001},
      {"negative corner", -1, 0, 1, 1, 2001},
      {"buffer too small for the rows", 0, 0, 64, 64, 1026 - 1},
      {"zero width", 0, 0, 0, 1, 2001},
  };
  for (const auto& c : cases) {
    std::vector<std::uint16_t> block(c.buffer_words);
    block[0] = static_cast<std::uint16_t>(c.width);
    block[1] = static_cast<std::uint16_t>(c.height);
    try {
      PasteBlock(c.x, c.y, block, PasteMode::Copy);
      ADD_FAILURE() << c.name << ": pasted";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code(), ErrorCode::IllegalFunctionCall) << c.name;
    }
  }
  std::array<std::uint16_t, 10> small{};
  // A 16 by 16 capture needs 132 bytes, or 66 words, and this buffer has 10.
  EXPECT_THROW(CaptureBlock(0, 0, 15, 15, small), RunTimeError);
  PictureBuffer big{};
  EXPECT_THROW(CaptureBlock(600, 0, 640, 10, big), RunTimeError);
}

}  // namespace
}  // namespace bittiler
