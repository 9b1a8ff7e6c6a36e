/*
 * Checks, writes and reads the bytes of a picture file. CheckPictureBytes compares the length
 * field with the caller's buffer and the file, then the block's own size with that length.
 * DecodePictureFile copies only after that check passes, while EncodePictureFile builds the same
 * layout from a block.
 */
#include "formats/picture_file.h"

#include "platform/image_block.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

// Low byte first, as PutWord writes it. The caller makes sure that at + 1 is inside the bytes.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

const char* DescribePictureFault(PictureFault fault) {
  switch (fault) {
    case PictureFault::None:
      return "valid";
    case PictureFault::ShorterThanHeader:
      return "shorter than its 7-byte header";
    case PictureFault::LengthBeyondBuffer:
      return "length field beyond the 4002-byte picture buffer";
    case PictureFault::ShorterThanLength:
      return "shorter than its length field says";
    case PictureFault::BlockBeyondLength:
      return "block rows reach beyond the bytes of the file";
    case PictureFault::EmptyBlock:
      return "zero width or height";
  }
  return "unknown";
}

PictureFault CheckPictureBytes(std::span<const std::uint8_t> file, std::size_t buffer_bytes,
                               PictureHeader* header) {
  if (file.size() < kPictureHeaderBytes) return PictureFault::ShorterThanHeader;
  PictureHeader h;
  h.marker = file[0];
  h.segment = Word(file, 1);
  h.offset = Word(file, 3);
  h.length = Word(file, 5);
  // Filled before the later checks, so a caller has the fields even when one of those faults is
  // returned; a file under 7 bytes leaves it untouched.
  if (header != nullptr) *header = h;
  if (h.length > buffer_bytes) return PictureFault::LengthBeyondBuffer;
  // The first check keeps this subtraction from wrapping. Bytes after the stated length are
  // allowed.
  if (file.size() - kPictureHeaderBytes < h.length) return PictureFault::ShorterThanLength;
  // Width and height take the block's first 4 bytes, so a shorter block cannot be measured.
  if (h.length < 4) return PictureFault::BlockBeyondLength;
  const int width = Word(file, kPictureHeaderBytes);
  const int height = Word(file, kPictureHeaderBytes + 2);
  if (width == 0 || height == 0) return PictureFault::EmptyBlock;
  if (ImageBlockSize(width, height) > h.length) return PictureFault::BlockBeyondLength;
  return PictureFault::None;
}

std::vector<std::uint8_t> EncodePictureFile(std::span<const std::uint16_t> block) {
  // The length comes from the block's own sides, so spare words behind the block in a larger
  // buffer are not written.
  const std::size_t length = ImageBlockSize(BlockWidth(block), BlockHeight(block));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kPictureHeaderBytes + length);
  bytes.push_back(kPictureMarker);
  PutWord(bytes, kPictureSegment);
  PutWord(bytes, kPictureOffset);
  PutWord(bytes, static_cast<std::uint16_t>(length));
  for (std::size_t i = 0; i < length; ++i) bytes.push_back(BlockByte(block, i));
  return bytes;
}

void DecodePictureFile(std::span<const std::uint8_t> file, std::span<std::uint16_t> buffer) {
  PictureHeader header;
  // The buffer is counted in 16-bit words, the check in bytes. A refused file leaves the buffer as
  // it was; a good one changes only its first `length` bytes.
  if (CheckPictureBytes(file, buffer.size() * 2, &header) != PictureFault::None) {
    throw RunTimeError(ErrorCode::BadFileMode);
  }
  for (std::size_t i = 0; i < header.length; ++i) {
    SetBlockByte(buffer, i, file[kPictureHeaderBytes + i]);
  }
}

}  // namespace bittiler
