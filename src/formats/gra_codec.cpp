/*
 * Converts between the bytes of a .GRA file and an IndexedPicture, with an image block as the step
 * between. Both directions check before they convert and report a refusal as text in the result.
 * kGraFormat offers the pair to the format table.
 */
#include "formats/gra_codec.h"

#include <string>

#include "formats/picture_file.h"
#include "formats/picture_pixels.h"

namespace bittiler {
namespace {

constexpr std::size_t kBufferBytes = kPictureBufferWords * 2;
constexpr int kLargestSide = 0xFFFF;  // the block header holds sides as 16-bit words
constexpr std::string_view kExtensions[] = {".gra"};
// One byte more than a valid file can hold tells a too-long length field from a short file.
constexpr std::size_t kLargestFile = kPictureHeaderBytes + kBufferBytes + 1;

}  // namespace

DecodedPicture DecodeGra(std::span<const std::uint8_t> bytes, const DecodeRequest&) {
  DecodedPicture decoded;
  PictureHeader header;
  const PictureFault fault = CheckPictureBytes(bytes, kBufferBytes, &header);
  if (fault != PictureFault::None) {
    decoded.refusal = DescribePictureFault(fault);
    decoded.damaged = true;
    return decoded;
  }
  // The length counts bytes and the block holds words, so an odd length rounds up: 7 bytes need 4
  // words.
  std::vector<std::uint16_t> block((header.length + 1) / 2, 0);
  DecodePictureFile(bytes, block);
  decoded.picture = PictureOfBlock(block);
  return decoded;
}

EncodedPicture EncodeGra(const IndexedPicture& picture) {
  const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
  if (picture.width < 1 || picture.height < 1 || picture.width > kLargestSide ||
      picture.height > kLargestSide) {
    return {{}, "is " + size + " pixels; a picture file holds 1 to 65535 a side"};
  }
  // The sides are checked first, so the size is computed only from values the block header can
  // hold.
  if (ImageBlockSize(picture.width, picture.height) > kBufferBytes) {
    return {{}, "is " + size + " pixels, more than the 4002-byte picture buffer holds"};
  }
  if (picture.pixels.size() !=
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return {{}, "the pixels do not fill width x height"};
  }
  return {EncodePictureFile(BlockOfPicture(picture)), {}};
}

// constinit fixes the row at compile time, so other static initialisers can use it at any point.
constinit const PictureFormat kGraFormat = {"GRA", kExtensions, kLargestFile, DecodeGra, EncodeGra};

}  // namespace bittiler
