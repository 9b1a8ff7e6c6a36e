#include <algorithm>

#include "formats/mag_codec.h"
#include "formats/pi_codec.h"
#include "fuzz/fuzz_checks.h"
#include "platform/display.h"

namespace bittiler::fuzz {
namespace {

using Decode = bool (*)(std::span<const std::uint8_t>, IndexedPicture&, std::string&);

// A few bytes of Pi stream fill a whole screen, and writing a picture again costs far more than
// reading it: only the smallest are written back, so the search stays fast. The writer meets
// the reader on pictures of every size in the codec's own tests.
constexpr std::size_t kLargestRoundTrip = 16 * 16;

// Refused with a reason, or a picture within the limits that its own writer gives back.
std::string CheckReader(Bytes bytes, Decode decode, int largest_width, int largest_height,
                        std::vector<std::uint8_t> (*encode)(const IndexedPicture&),
                        std::size_t round_trip_pixels) {
  IndexedPicture picture;
  std::string error;
  if (!decode(bytes, picture, error)) {
    return error.empty() ? "a file was refused without saying why" : "";
  }
  if (picture.width < 1 || picture.height < 1 || picture.width > largest_width ||
      picture.height > largest_height) {
    return "a picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
           " was taken";
  }
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    return "the pixels do not fill the picture";
  }
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](auto c) { return c > 15; })) {
    return "a colour above 15 was taken";
  }
  if (picture.palette && std::any_of(picture.palette->begin(), picture.palette->end(),
                                     [](auto entry) { return entry > 0xFFF; })) {
    return "a palette entry beyond 12 bits was taken";
  }
  if (picture.pixels.size() > round_trip_pixels) return "";
  IndexedPicture again;
  if (!decode(encode(picture), again, error))
    return "a picture read does not read once written: " + error;
  if (again.width != picture.width || again.height != picture.height ||
      again.pixels != picture.pixels ||
      again.palette.value_or(kDefaultPalette) != picture.palette.value_or(kDefaultPalette)) {
    return "a picture read is not the same once written and read again";
  }
  return "";
}

std::vector<std::uint8_t> EncodeMagPicture(const IndexedPicture& picture) {
  return EncodeMag(picture);
}

std::vector<std::uint8_t> EncodePiPicture(const IndexedPicture& picture) {
  return EncodePi(picture);
}

}  // namespace

std::string CheckMagReader(Bytes bytes) {
  return CheckReader(bytes, DecodeMag, kMagLargestWidth, kMagLargestHeight, EncodeMagPicture,
                     static_cast<std::size_t>(kMagLargestWidth) * kMagLargestHeight);
}

std::string CheckPiReader(Bytes bytes) {
  return CheckReader(bytes, DecodePi, kPiLargestWidth, kPiLargestHeight, EncodePiPicture,
                     kLargestRoundTrip);
}

}  // namespace bittiler::fuzz
