// What `info` says about one picture file, as a text line or a JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/picture_file.h"
#include "platform/display.h"

namespace bittiler::gra {

struct PictureInfo {
  std::string name;
  std::uintmax_t size = 0;              // of the whole file
  std::optional<PictureHeader> header;  // none for a file shorter than the header
  std::optional<int> width, height;     // none when the file stops before the block's sides
  PictureFault fault = PictureFault::None;
  // The palette file beside it: none when there is none, the reason when it is damaged.
  std::optional<Palette> palette;
  std::string palette_fault;
};

// `bytes`: the file as the editor reads it (its first bytes, up to what its buffer takes).
PictureInfo InspectPicture(std::string name, std::span<const std::uint8_t> bytes,
                           std::uintmax_t size);
std::string InfoLine(const PictureInfo& info);
std::string InfoJson(const PictureInfo& info);
// `text` as it may reach a terminal: control characters (C0, DEL, C1), bytes that are not UTF-8
// and the backslash written as escapes ("\n", "\t", "\x1b", "\\"), the rest as it is.
std::string TerminalText(std::string_view text);
// A JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace bittiler::gra
