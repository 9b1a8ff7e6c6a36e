// The .GRA picture file as a codec of the format table: a 7-byte header and the ImageBlock of
// the picture (picture_file.h), any size whose block the 4002-byte picture buffer holds.
#pragma once

#include <cstdint>
#include <span>

#include "formats/picture_formats.h"

namespace bittiler {

// The GRA row of the format table.
extern const PictureFormat kGraFormat;

// A file refused as damaged, its fault in words ("shorter than its 7-byte header").
DecodedPicture DecodeGra(std::span<const std::uint8_t> bytes, const DecodeRequest& request);
EncodedPicture EncodeGra(const IndexedPicture& picture);

}  // namespace bittiler
