// What a recovery copy holds: the picture as the .GRA file it would be saved as, and what the
// editor needs to pick it up again. On disk a copy is a short text header and the file's bytes:
//   bittiler recovery 1
//   size 32
//   pen 7
//   name cat
//   loaded A:\home\me\cat32.GRA
//   picture 523
// followed by exactly that many bytes. Bytes below 0x20, 0x7F and % in a value are written %XX.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bittiler::recovery {

struct Record {
  int size = 0;  // 16, 32 or 64
  int pen_colour = 0;
  std::string saved_name;   // as typed at the last save, without digits and extension
  std::string loaded_path;  // the DOS path of the last load
  std::vector<std::uint8_t> picture;

  bool operator==(const Record&) const = default;
};

// The largest copy a reader takes in: a 64 x 64 picture and long names fit many times over.
inline constexpr std::size_t kLargestRecordBytes = 64 * 1024;

std::vector<std::uint8_t> EncodeRecord(const Record& record);
// False, with what is wrong in `fault`, for anything but a whole copy of a valid picture.
bool DecodeRecord(std::span<const std::uint8_t> bytes, Record& record, std::string& fault);

}  // namespace bittiler::recovery
