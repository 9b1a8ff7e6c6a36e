// MAG and Pi as codecs of the format table: 16-colour pictures of up to 640 x 400 with the
// palette they carry (mag_codec.h, pi_codec.h). A file of 256 colours or larger than the PC-98's
// screen is a sound file that holds no picture bittiler takes; any other refusal is damage.
#pragma once

#include <cstdint>
#include <span>

#include "formats/picture_formats.h"

namespace bittiler {

extern const PictureFormat kMagFormat;
extern const PictureFormat kPiFormat;

DecodedPicture DecodeMagPicture(std::span<const std::uint8_t> bytes, const DecodeRequest& request);
EncodedPicture EncodeMagPicture(const IndexedPicture& picture);
DecodedPicture DecodePiPicture(std::span<const std::uint8_t> bytes, const DecodeRequest& request);
EncodedPicture EncodePiPicture(const IndexedPicture& picture);

}  // namespace bittiler
