// Picture files (.GRA): a 7-byte header (marker 0xFD, segment, offset 0x0040, length) and the
// ImageBlock of the picture. Reading never trusts the file; the GRA codec (gra_codec.h) reads
// and writes them for the format table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bittiler {

inline constexpr std::size_t kPictureHeaderBytes = 7;
inline constexpr std::uint8_t kPictureMarker = 0xFD;
inline constexpr std::uint16_t kPictureOffset = 0x0040;
inline constexpr std::uint16_t kPictureSegment = 0x1000;

struct PictureHeader {
  std::uint8_t marker = 0;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
};

enum class PictureFault {
  None,
  ShorterThanHeader,
  LengthBeyondBuffer,
  ShorterThanLength,
  BlockBeyondLength,  // the block's rows reach past the bytes read
  EmptyBlock,         // zero width or height
};

const char* DescribePictureFault(PictureFault fault);

// Checks file bytes as a reader with a buffer of `buffer_bytes` would take them.
PictureFault CheckPictureBytes(std::span<const std::uint8_t> file, std::size_t buffer_bytes,
                               PictureHeader* header);
std::vector<std::uint8_t> EncodePictureFile(std::span<const std::uint16_t> block);
// The block of a picture file's bytes into `buffer`; a file that does not hold a whole block is
// error 54.
void DecodePictureFile(std::span<const std::uint8_t> file, std::span<std::uint16_t> buffer);

}  // namespace bittiler
