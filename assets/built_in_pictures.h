// The program's own pictures (title letters, size samples, mascot), compiled into the binary as
// the bytes of their .GRA files, so the program starts even where no picture file is at hand.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace bittiler::assets {

struct BuiltInPicture {
  std::string_view name;  // lower case, without ".gra"
  std::span<const std::uint8_t> file;
};

std::span<const BuiltInPicture> BuiltInPictures();

}  // namespace bittiler::assets
