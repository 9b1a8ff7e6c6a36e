/*
 * Fits the MAG and Pi codecs to the function types of the format table. When a decoder refuses a
 * file, its header is read again to tell a damaged file from one that is merely too large or of
 * 256 colours. Both encoders go through Encoded, which checks the pixel count and turns a thrown
 * std::invalid_argument into a refusal text.
 */
#include "formats/pc98_formats.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "formats/mag_codec.h"
#include "formats/pi_codec.h"

namespace bittiler {
namespace {

constexpr std::string_view kMagExtensions[] = {".mag"};
constexpr std::string_view kPiExtensions[] = {".pi"};
// A 640 x 400 MAG of noise is under 200 KiB; a file stating more than it holds is refused, so
// nothing past this is worth reading.
constexpr std::size_t kLargestFile = 1 << 20;

bool TooLarge(int width, int height, int largest_width, int largest_height) {
  return width > largest_width || height > largest_height;
}

// The writers refuse only what a picture cannot be; say so instead of throwing.
EncodedPicture Encoded(const IndexedPicture& picture,
                       std::vector<std::uint8_t> (*encode)(const IndexedPicture&)) {
  // The sides are tested as well as the count, since two negative sides can multiply to a matching
  // one: -2 x -2 is 4 in std::size_t too.
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height ||
      picture.width < 1 || picture.height < 1) {
    return {{}, "the pixels do not fill width x height"};
  }
  try {
    return {encode(picture), {}};
  } catch (const std::invalid_argument&) {
    return {{},
            "is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                " pixels or holds a colour above 15, which the format cannot hold"};
  }
}

// Encoded takes a pointer to a function of one parameter, and default arguments are not part of a
// function's type, so EncodeMag needs this wrapper.
std::vector<std::uint8_t> EncodeMagBytes(const IndexedPicture& picture) {
  return EncodeMag(picture);
}

std::vector<std::uint8_t> EncodePiBytes(const IndexedPicture& picture) {
  return EncodePi(picture);
}

}  // namespace

DecodedPicture DecodeMagPicture(std::span<const std::uint8_t> bytes, const DecodeRequest&) {
  DecodedPicture decoded;
  if (DecodeMag(bytes, decoded.picture, decoded.refusal)) return decoded;
  // Starts as 1x1 with no mode bits, so a header whose fields were not filled in counts as damage.
  MagHeader header;
  std::string ignored;
  ReadMagHeader(bytes, header, ignored);
  decoded.damaged = !(header.screen_mode & kMagMode256Colours) &&
                    !TooLarge(header.Width(), header.Height(), kMagLargestWidth, kMagLargestHeight);
  decoded.picture = {};
  return decoded;
}

EncodedPicture EncodeMagPicture(const IndexedPicture& picture) {
  return Encoded(picture, EncodeMagBytes);
}

DecodedPicture DecodePiPicture(std::span<const std::uint8_t> bytes, const DecodeRequest&) {
  DecodedPicture decoded;
  if (DecodePi(bytes, decoded.picture, decoded.refusal)) return decoded;
  PiHeader header;
  std::string ignored;
  ReadPiHeader(bytes, header, ignored);
  // ReadPiHeader stores the planes and the sides before it refuses them, so they can be judged
  // here although it returned false.
  decoded.damaged = header.planes != 8 &&
                    !TooLarge(header.width, header.height, kPiLargestWidth, kPiLargestHeight);
  decoded.picture = {};
  return decoded;
}

EncodedPicture EncodePiPicture(const IndexedPicture& picture) {
  return Encoded(picture, EncodePiBytes);
}

// Constant initialisation lets the initialisers of other static objects use this entry in whatever
// order they run.
constinit const PictureFormat kMagFormat = {"MAG", kMagExtensions, kLargestFile, DecodeMagPicture,
                                            EncodeMagPicture};
constinit const PictureFormat kPiFormat = {"Pi", kPiExtensions, kLargestFile, DecodePiPicture,
                                           EncodePiPicture};

}  // namespace bittiler
