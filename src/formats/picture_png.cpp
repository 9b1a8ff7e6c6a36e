/*
 * Turns a grid of colour numbers into the bytes of an indexed PNG and saves them under a DOS name,
 * encoding before the disk is touched so that a failed encode leaves an earlier file as it was.
 */
#include "formats/picture_png.h"

#include "formats/picture_colours.h"
#include "formats/png_image.h"
#include "formats/stored_png.h"
#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/machine.h"
#include "platform/run_time_error.h"

namespace bittiler {

std::vector<std::uint8_t> EncodePicturePng(int width, int height,
                                           std::span<const std::uint8_t> colours) {
  std::vector<std::uint8_t> indices(colours.begin(), colours.end());
  // Only the low four bits count, so 17 becomes colour 1 and no index can point past the 16
  // palette entries.
  for (std::uint8_t& index : indices) index &= 15;
#ifdef __EMSCRIPTEN__
  // The browser build has no zlib: the same picture, its deflate stream stored.
  return EncodeStoredIndexedPng(width, height, indices, PaletteRgbs());
#else
  std::vector<std::uint8_t> png;
  std::string error;
  // The reason in error is dropped here; callers see an empty result, which SavePicturePng turns
  // into a run-time error.
  if (!EncodeIndexedPng(width, height, indices, PaletteRgbs(), png, error)) return {};
  return png;
#endif
}

void SavePicturePng(const std::string& name, int width, int height,
                    std::span<const std::uint8_t> colours) {
  const auto bytes = EncodePicturePng(width, height, colours);
  if (bytes.empty()) throw RunTimeError(ErrorCode::IllegalFunctionCall);
  const auto path = drives::ToHostPath(name);
  TheHost().NoteFileOperation("write", path.string());
  disk_files::WriteFileReplacing(path, bytes);
  TheHost().KeepFile(path.string());
}

}  // namespace bittiler
