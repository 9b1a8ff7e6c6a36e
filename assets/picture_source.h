// The text form of the program's own pictures: one line per pixel row, one character per pixel,
// '0'-'9' and 'A'-'F' for the colours and '.' for colour 0. Pictures are square, 16, 32 or 64.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bittiler::assets {

class PictureSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PictureSource {
  int edge = 0;
  std::vector<std::uint8_t> colours;  // row by row
};

// A malformed source throws PictureSourceError, its message starting "FILE:LINE: ".
PictureSource ParsePictureSource(std::string_view text, const std::string& file_name);

}  // namespace bittiler::assets
