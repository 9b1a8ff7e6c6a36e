/*
 * Finds the PNG entry of the format table and decodes arbitrary bytes with it. A picture it takes
 * is held against the size in the file's raw header, then sent through the two ways it can travel:
 * into a block and back, and through the format's own encode and decode. Pixels must come out the
 * same from both.
 */
#include <algorithm>

#include "formats/picture_formats.h"
#include "fuzz/fuzz_checks.h"
#include "platform/image_block.h"

namespace bittiler::fuzz {
namespace {

// Reads a big-endian number; the caller makes sure four bytes are there. The first byte is widened
// before the shift because 0x80 or more shifted by 24 would not fit an int.
std::uint32_t Big32(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
         bytes[at + 3];
}

bool IsEditorSide(std::uint32_t side) {
  return side == 16 || side == 32 || side == 64;
}

}  // namespace

std::string CheckPngPicture(Bytes bytes) {
  const PictureFormat* png = FormatOfPath("dropped.png");
  if (png == nullptr || png->decode == nullptr) return "no PNG reader in the table";
  const DecodedPicture decoded =
      png->decode(bytes.first(std::min(bytes.size(), png->largest_file)), {});
  if (!decoded.refusal.empty()) {
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool is_png = bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
    // A file with the PNG signature may be refused with or without the damaged mark, for instance
    // over its size. Without the signature the mark is required.
    if (!is_png && !decoded.damaged) return "bytes that are no PNG were not called damaged";
    return "";
  }
  const IndexedPicture& picture = decoded.picture;
  // Read apart from libpng: the sides the file's header gives.
  if (bytes.size() < 24) return "a PNG shorter than its header was taken";
  // After the 8-byte signature come the chunk's length and type, 4 bytes each, so the width is at
  // 16 and the height at 20. Both end within the 24 bytes required above.
  if (Big32(bytes, 16) != static_cast<std::uint32_t>(picture.width) ||
      Big32(bytes, 20) != static_cast<std::uint32_t>(picture.height))
    return "the picture's size is not the one the file's header gives";
  if (picture.width != picture.height || !IsEditorSide(static_cast<std::uint32_t>(picture.width)))
    return "a PNG of a size the editor has no picture for was taken";
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    return "the picture's pixel count is not its area";
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](auto c) { return c > 15; }))
    return "a pixel beyond the 16 colours";
  if (decoded.moved != 0) return "colours were moved where they must match exactly";
  if (picture.palette) return "a palette came with a PNG read in the 16 default colours";
  // What a load puts in the picture buffer, and what the export writes of it again.
  const std::vector<std::uint16_t> block = BlockOfPicture(picture);
  if (block.size() > kPictureBufferWords) return "the picture overflows the picture buffer";
  if (PictureOfBlock(block).pixels != picture.pixels) return "the block shows other pixels";
  const EncodedPicture again = png->encode(picture);
  if (!again.refusal.empty()) return "a picture read cannot be written: " + again.refusal;
  const DecodedPicture back = png->decode(again.bytes, {});
  if (!back.refusal.empty() || back.picture.pixels != picture.pixels)
    return "the picture does not survive its own PNG";
  return "";
}

}  // namespace bittiler::fuzz
