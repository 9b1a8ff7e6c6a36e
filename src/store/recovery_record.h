// What a recovery copy holds: the picture as the .GRA file it would be saved as, and what the
// editor needs to pick it up again. On disk a copy is a short text header and the file's bytes:
//   bittiler recovery 1
//   size 32
//   pen 7
//   name cat
//   loaded A:\home\me\cat32.GRA
//   palette 000 00F 0F0 0FF F00 F0F 6A3 FFF 777 00A 0A0 0AA A00 A0A AA0 AAA
//   picture 523
// followed by exactly that many bytes. Bytes below 0x20, 0x7F and % in a value are written %XX.
// The palette line (green, red, blue in hex, entry 0 first) is there only when the picture's
// palette is not the default.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"

namespace bittiler::recovery {

struct Record {
  int size = 0;  // 16, 32 or 64
  int pen_colour = 0;
  std::string saved_name;   // as typed at the last save, without digits and extension
  std::string loaded_path;  // the DOS path of the last load
  std::vector<std::uint8_t> picture;
  Palette palette = kDefaultPalette;

  bool operator==(const Record&) const = default;
};

// The largest copy a reader takes in: a 64 x 64 picture and long names fit many times over.
inline constexpr std::size_t kLargestRecordBytes = 64 * 1024;
// The longest names a copy may hold, those the host allows (NAME_MAX; PATH_MAX after "A:\"):
// a copy with longer ones was not written by the editor, and is refused as damaged.
inline constexpr std::size_t kLongestSavedName = 255;
inline constexpr std::size_t kLongestLoadedPath = 3 + 4096;

std::vector<std::uint8_t> EncodeRecord(const Record& record);
// False, with what is wrong in `fault`, for anything but a whole copy of a valid picture.
bool DecodeRecord(std::span<const std::uint8_t> bytes, Record& record, std::string& fault);

}  // namespace bittiler::recovery
