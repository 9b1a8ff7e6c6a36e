/*
 * Packs screen rectangles into planar blocks and draws them back. Capturing reads the active page,
 * which holds one colour number per pixel, and spreads its four bits over four plane rows; pasting
 * gathers them again. The byte and pixel accessors work on a block alone and share the same offset
 * arithmetic. The two screen functions check rectangle and buffer size before touching anything,
 * so a rejected call changes neither the screen nor the buffer.
 */
#include "platform/image_block.h"

#include <algorithm>
#include <cstdlib>

#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

constexpr int kPlanes = 4;
constexpr std::size_t kBlockHeaderBytes = 4;

// Rows are padded to whole bytes: 10 pixels take 2.
std::size_t RowBytes(int width) {
  return static_cast<std::size_t>((width + 7) / 8);
}

// Reading past the end gives 0, so an empty buffer has width 0, which PasteBlock rejects.
std::uint16_t Word(std::span<const std::uint16_t> block, std::size_t i) {
  return i < block.size() ? block[i] : 0;
}

}  // namespace

// For 10 x 3 pixels: 4 + 3 * 4 * 2 = 28 bytes.
std::size_t ImageBlockSize(int width, int height) {
  return kBlockHeaderBytes + static_cast<std::size_t>(height) * kPlanes * RowBytes(width);
}

int BlockWidth(std::span<const std::uint16_t> block) {
  return Word(block, 0);
}
int BlockHeight(std::span<const std::uint16_t> block) {
  return Word(block, 1);
}

// The low half of a word is the earlier byte: 0x1234 holds 0x34 at index 0 and 0x12 at index 1,
// whatever the byte order of the machine running this.
std::uint8_t BlockByte(std::span<const std::uint16_t> block, std::size_t index) {
  const std::uint16_t word = Word(block, index / 2);
  return static_cast<std::uint8_t>(index % 2 == 0 ? word & 0xFF : word >> 8);
}

// Unlike BlockByte this does not check the index, so it must lie inside the buffer. The other half
// of the word is kept.
void SetBlockByte(std::span<std::uint16_t> block, std::size_t index, std::uint8_t value) {
  std::uint16_t& word = block[index / 2];
  word = index % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | value)
                        : static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
}

// In a block 10 wide, pixel (9, 1) has its row start at 4 + 1 * 4 * 2 = 12, byte 1 and bit 6, so
// its planes are read at bytes 13, 15, 17 and 19. The caller keeps x and y inside the block.
int BlockPixel(std::span<const std::uint16_t> block, int x, int y) {
  const std::size_t row_bytes = RowBytes(BlockWidth(block));
  const std::size_t row_start =
      kBlockHeaderBytes + static_cast<std::size_t>(y) * kPlanes * row_bytes;
  const std::size_t byte = static_cast<std::size_t>(x / 8);
  const int bit = 7 - x % 8;
  int colour = 0;
  for (int plane = 0; plane < kPlanes; ++plane) {
    const std::uint8_t b = BlockByte(block, row_start + plane * row_bytes + byte);
    colour |= ((b >> bit) & 1) << plane;
  }
  return colour;
}

// The width comes from the header, so that must be written before the first pixel. Colour bits
// above the fourth are ignored.
void SetBlockPixel(std::span<std::uint16_t> block, int x, int y, int colour) {
  const std::size_t row_bytes = RowBytes(BlockWidth(block));
  const std::size_t row_start =
      kBlockHeaderBytes + static_cast<std::size_t>(y) * kPlanes * row_bytes;
  const std::size_t byte = static_cast<std::size_t>(x / 8);
  const int bit = 7 - x % 8;
  for (int plane = 0; plane < kPlanes; ++plane) {
    const std::size_t at = row_start + plane * row_bytes + byte;
    const std::uint8_t b = BlockByte(block, at);
    const auto mask = static_cast<std::uint8_t>(1 << bit);
    SetBlockByte(block, at,
                 ((colour >> plane) & 1) != 0 ? static_cast<std::uint8_t>(b | mask)
                                              : static_cast<std::uint8_t>(b & ~mask));
  }
}

void CaptureBlock(int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Both corners belong to the rectangle, hence the + 1.
  const int width = right - left + 1, height = bottom - top + 1;
  if (left < 0 || top < 0 || right >= kScreenWidth || bottom >= kScreenHeight ||
      ImageBlockSize(width, height) > buffer.size() * 2) {
    throw RunTimeError(ErrorCode::IllegalFunctionCall);
  }
  const GraphicsPage& page = TheMachine().pages[TheMachine().active_page];
  buffer[0] = static_cast<std::uint16_t>(width);
  buffer[1] = static_cast<std::uint16_t>(height);
  const std::size_t row_bytes = RowBytes(width);
  std::size_t at = kBlockHeaderBytes;
  std::uint8_t planes[kPlanes][kScreenWidth / 8] = {};
  for (int y = top; y <= bottom; ++y) {
    // Bits are only ever set below, so the row before must be wiped first.
    for (auto& plane : planes) std::fill_n(plane, row_bytes, 0);
    const std::uint8_t* pixels = &page[PixelIndex(left, y)];
    for (int x = 0; x < width; ++x) {
      const int colour = pixels[x];
      const auto mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
      for (int plane = 0; plane < kPlanes; ++plane) {
        if (colour & (1 << plane)) planes[plane][x / 8] |= mask;
      }
    }
    // The running offset yields the order BlockPixel expects: all of plane 0's row, then planes 1
    // to 3, then the next row.
    for (auto& plane : planes) {
      for (std::size_t b = 0; b < row_bytes; ++b) SetBlockByte(buffer, at++, plane[b]);
    }
  }
}

void PasteBlock(int x, int y, std::span<const std::uint16_t> buffer, PasteMode mode) {
  const int width = BlockWidth(buffer), height = BlockHeight(buffer);
  // The size comes from the buffer's own contents, so it is checked against both the screen and
  // the buffer.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > kScreenWidth ||
      y + height > kScreenHeight || ImageBlockSize(width, height) > buffer.size() * 2) {
    throw RunTimeError(ErrorCode::IllegalFunctionCall);
  }
  Machine& machine = TheMachine();
  GraphicsPage& page = machine.pages[machine.active_page];
  const std::size_t row_bytes = RowBytes(width);
  for (int row = 0; row < height; ++row) {
    const std::size_t row_start =
        kBlockHeaderBytes + static_cast<std::size_t>(row) * kPlanes * row_bytes;
    std::uint8_t* pixels = &page[PixelIndex(x, y + row)];
    for (std::size_t b = 0; b < row_bytes; ++b) {
      std::uint8_t planes[kPlanes];
      for (int plane = 0; plane < kPlanes; ++plane) {
        planes[plane] = BlockByte(buffer, row_start + plane * row_bytes + b);
      }
      const int first = static_cast<int>(b * 8);
      // The last byte may be partly padding: at width 10 the second byte supplies only pixels 8
      // and 9.
      const int last = std::min(first + 8, width);
      for (int px = first; px < last; ++px) {
        const int bit = 7 - (px - first);
        int colour = 0;
        for (int plane = 0; plane < kPlanes; ++plane)
          colour |= ((planes[plane] >> bit) & 1) << plane;
        // Pasting twice with Xor restores the picture: 5 ^ 3 is 6, and 6 ^ 3 is 5 again.
        pixels[px] =
            static_cast<std::uint8_t>(mode == PasteMode::Copy ? colour : (pixels[px] ^ colour));
      }
    }
  }
  // The far corner is inclusive, hence the - 1.
  MarkDrawn(machine, x, y, x + width - 1, y + height - 1);
}

}  // namespace bittiler
