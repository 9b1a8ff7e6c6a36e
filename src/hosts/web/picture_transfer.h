// Pictures between drive A: and the user's computer: files brought in by the import button or a
// drop, and the picture taken out as .GRA or PNG, all through the editor's format table. The
// browser decodes a PNG itself (a canvas gives its pixels as RGBA; this build has no PNG reader).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture_formats.h"

namespace bittiler {

struct ImportedPicture {
  std::string name;  // the file name on drive A:, e.g. "CAT16.GRA"
  std::vector<std::uint8_t> bytes;
  std::string error;  // set, with nothing else, when the file is refused
};

// A .GRA file is taken as it is if the editor could load it.
ImportedPicture ImportGra(std::string_view file_name, std::span<const std::uint8_t> bytes);
// A palette file (.PAL) is taken as it is if the editor could read it, to go beside its picture.
ImportedPicture ImportPalette(std::string_view file_name, std::span<const std::uint8_t> bytes);
// A 16, 32 or 64 square image; a transparent pixel is colour 0, any other the nearest of the
// 16 default colours.
ImportedPicture ImportRgba(std::string_view file_name, int width, int height,
                           std::span<const std::uint8_t> rgba);

// The picture a block holds, at its real size, in the format the extension of `file_name`
// names: what a save would write for a .GRA, a PNG in `palette` (the default when none) for a
// .png.
std::vector<std::uint8_t> ExportBlock(std::string_view file_name,
                                      std::span<const std::uint16_t> block,
                                      const PictureFilePalette& palette = std::nullopt);

// A name the file selector lists and a save could have made: at most `stem_limit` letters,
// digits, '-' or '_' of the given name's stem, then `suffix`; "PIC" for a stem with none.
std::string DriveFileName(std::string_view file_name, std::size_t stem_limit,
                          std::string_view suffix);

}  // namespace bittiler
