// Picture files (.GRA): a 7-byte header (marker 0xFD, segment, offset 0x0040, length) and the
// ImageBlock of the picture. Reading never trusts the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

// Writes the header and the block through a temporary file, so an old file is never left
// half-written. Errors are RunTimeErrors with the DOS error numbers.
void SavePicture(const std::string& name, std::span<const std::uint16_t> block);
// Reads a picture file into `buffer`; a file that does not hold a whole block is error 54.
void LoadPicture(const std::string& name, std::span<std::uint16_t> buffer);
// The bytes of a picture file into `buffer`, refused as LoadPicture refuses them.
void DecodePictureFile(std::span<const std::uint8_t> file, std::span<std::uint16_t> buffer);

}  // namespace bittiler
