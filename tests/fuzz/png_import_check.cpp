/*
 * Imports arbitrary bytes as a PNG and checks the picture's side, pixel count, colours and moved
 * count, then encodes it as a picture file and reads that back.
 */
#include <algorithm>

#include "fuzz/fuzz_checks.h"
#include "gra/conversion.h"
#include "gra/error.h"

namespace bittiler::fuzz {

std::string CheckPngImport(Bytes bytes) {
  if (bytes.empty()) return "";
  // The lowest bit of the first byte picks the mode; the PNG starts at the second byte. Seeds need
  // that extra byte in front.
  const bool nearest = (bytes[0] & 1) != 0;
  DecodedPicture imported;
  try {
    imported = gra::PngToPicture(bytes.subspan(1), nearest);
  } catch (const gra::GraError& error) {
    return std::string(error.what()).empty() ? "a PNG was refused without a message" : "";
  }
  const IndexedPicture& picture = imported.picture;
  if (picture.width != picture.height || !gra::IsEditorSide(picture.width))
    return "a PNG of a size the editor has no picture for was taken";
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    return "the picture's pixel count is not its area";
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](auto c) { return c > 15; }))
    return "a pixel beyond the 16 colours";
  if (!nearest && imported.moved != 0) return "colours were moved without --nearest";
  if (imported.moved > picture.pixels.size()) return "more pixels moved than the picture holds";
  const IndexedPicture again = gra::ReadPicture(gra::EncodePicture(picture));
  if (again.width != picture.width || again.height != picture.height ||
      again.pixels != picture.pixels)
    return "the imported picture does not survive its own picture file";
  return "";
}

}  // namespace bittiler::fuzz
