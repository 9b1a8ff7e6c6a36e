// ImageBlock: the byte image of a screen rectangle. Width and height as 16-bit little-endian
// words, then for each row four plane rows of (width + 7) / 8 bytes, plane 0 first, bit 7 the
// leftmost pixel. Blocks live in arrays of 16-bit words, starting at the first word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace bittiler {

enum class PasteMode { Copy, Xor };

inline constexpr std::size_t kPictureBufferWords = 2001;
using PictureBuffer = std::array<std::uint16_t, kPictureBufferWords>;

std::size_t ImageBlockSize(int width, int height);  // bytes, header included
int BlockWidth(std::span<const std::uint16_t> block);
int BlockHeight(std::span<const std::uint16_t> block);
std::uint8_t BlockByte(std::span<const std::uint16_t> block, std::size_t index);
void SetBlockByte(std::span<std::uint16_t> block, std::size_t index, std::uint8_t value);
// The colour of pixel (x, y) of a block, read from its four planes.
int BlockPixel(std::span<const std::uint16_t> block, int x, int y);
void SetBlockPixel(std::span<std::uint16_t> block, int x, int y, int colour);

// Corners in any order. A rectangle off the screen or too big for the buffer is error 5.
void CaptureBlock(int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer);
// A block whose far corner lies off the screen, or that claims more bytes than its buffer
// holds, is error 5.
void PasteBlock(int x, int y, std::span<const std::uint16_t> buffer, PasteMode mode);

}  // namespace bittiler
