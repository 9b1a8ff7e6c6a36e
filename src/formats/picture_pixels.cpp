/*
 * Converts between one byte a pixel and the image block, which holds width and height as two words
 * and then, row by row, one run of bytes for each of four bit planes. BlockFromPixels and
 * PixelsOfBlock are inverses and must agree on this layout: plane 0 first, leftmost pixel in the
 * highest bit.
 */
#include "formats/picture_pixels.h"

#include <algorithm>
#include <stdexcept>

#include "platform/image_block.h"

namespace bittiler {
namespace {

constexpr int kPlanes = 4;
constexpr std::size_t kBlockHeaderBytes = 4;
constexpr int kLargestSide = 0xFFFF;  // the block header holds sides as 16-bit words

}  // namespace

std::vector<std::uint16_t> BlockFromPixels(int width, int height,
                                           std::span<const std::uint8_t> colours) {
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    throw std::invalid_argument("BlockFromPixels: side out of range");
  }
  // Multiplied as std::size_t, since the largest sides give a product beyond a 32-bit int.
  if (colours.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("BlockFromPixels: colour count is not width * height");
  }
  const std::size_t bytes = ImageBlockSize(width, height);
  std::vector<std::uint16_t> block((bytes + 1) / 2, 0);
  block[0] = static_cast<std::uint16_t>(width);
  block[1] = static_cast<std::uint16_t>(height);
  // Each plane's row is padded to whole bytes: 9 pixels take 2 bytes, so a row of four planes
  // takes 8.
  const std::size_t row_bytes = static_cast<std::size_t>((width + 7) / 8);
  std::vector<std::uint8_t> planes(kPlanes * row_bytes);
  std::size_t at = kBlockHeaderBytes;
  for (int y = 0; y < height; ++y) {
    // Bits are only ever set below, so the previous row has to be cleared first.
    std::fill(planes.begin(), planes.end(), 0);
    const std::uint8_t* row = colours.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
      for (int plane = 0; plane < kPlanes; ++plane) {
        // Bit n of the colour goes to plane n. Colour 5 at x = 9 sets bit 0x40 in byte 1 of planes
        // 0 and 2.
        if (row[x] & (1 << plane)) planes[plane * row_bytes + x / 8] |= mask;
      }
    }
    for (const std::uint8_t b : planes) SetBlockByte(block, at++, b);
  }
  return block;
}

std::vector<std::uint8_t> PixelsOfBlock(std::span<const std::uint16_t> block) {
  const int width = BlockWidth(block), height = BlockHeight(block);
  std::vector<std::uint8_t> colours;
  colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t row_bytes = static_cast<std::size_t>((width + 7) / 8);
  // A byte of each plane at a time gives eight pixels: a picture is read whole on every load.
  for (int y = 0; y < height; ++y) {
    // For a 9-pixel width, row 1 starts at byte 4 + 1 * 4 * 2 = 12.
    const std::size_t row = kBlockHeaderBytes + static_cast<std::size_t>(y) * kPlanes * row_bytes;
    for (std::size_t b = 0; b < row_bytes; ++b) {
      std::uint8_t planes[kPlanes];
      for (int plane = 0; plane < kPlanes; ++plane) {
        planes[plane] = BlockByte(block, row + static_cast<std::size_t>(plane) * row_bytes + b);
      }
      const int first = static_cast<int>(b * 8);
      // Stops at the width in a row's last byte, so padding bits do not become pixels: at width 9
      // the second byte gives one.
      const int last = std::min(first + 8, width);
      for (int x = first; x < last; ++x) {
        const int bit = 7 - (x - first);
        int colour = 0;
        for (int plane = 0; plane < kPlanes; ++plane)
          colour |= ((planes[plane] >> bit) & 1) << plane;
        colours.push_back(static_cast<std::uint8_t>(colour));
      }
    }
  }
  return colours;
}

}  // namespace bittiler
