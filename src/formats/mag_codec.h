// MAG pictures ("MAKI02") of 16 colours: the bytes of a file to a picture and back.
// Readers disagree on the lengths of the identification fields, so the reader scans for the 0x1A
// that ends the comment and checks every offset and size against the file before it reads; the
// writer puts nothing between the 0x1A and the header and keeps the header, flag A and flag B at
// even offsets and lengths, which every known reader takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler {

// The largest picture read: the PC-98's screen.
inline constexpr int kMagLargestWidth = 640;
inline constexpr int kMagLargestHeight = 400;

// The texts of the identification and comment, Shift-JIS bytes without the padding spaces.
struct MagText {
  std::string machine;  // written as "PC98"
  std::string user;     // at most 18 bytes
  std::string comment;
};

struct MagHeader {
  MagText text;
  std::size_t header_at = 0;  // where the header starts in the file
  std::uint8_t machine_code = 0;
  std::uint8_t machine_flags = 0;
  std::uint8_t screen_mode = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::uint32_t flag_a_offset = 0, flag_b_offset = 0, flag_b_size = 0;
  std::uint32_t pixel_offset = 0, pixel_size = 0;

  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// The screen mode bits of the header.
inline constexpr std::uint8_t kMagMode200Lines = 0x01;
inline constexpr std::uint8_t kMagMode8Colours = 0x02;
inline constexpr std::uint8_t kMagModeDigital = 0x04;
inline constexpr std::uint8_t kMagMode256Colours = 0x80;

// True when the bytes begin as a MAG file does.
bool LooksLikeMag(std::span<const std::uint8_t> file);

// The identification and header, checked against the file's length; false with the reason.
bool ReadMagHeader(std::span<const std::uint8_t> file, MagHeader& header, std::string& error);

// The whole picture with its palette; false with the reason ("flag B runs out at line 3").
bool DecodeMag(std::span<const std::uint8_t> file, IndexedPicture& picture, std::string& error);

// A picture without a palette is written with the default one. Widths that are not a multiple
// of 8 are padded with colour 0, which the header's x1 leaves out. Throws std::invalid_argument
// for an empty or inconsistent picture, a colour above 15, a user name of more than 18 bytes, or
// text holding 0x00 or 0x1A.
std::vector<std::uint8_t> EncodeMag(const IndexedPicture& picture, const MagText& text = {});

}  // namespace bittiler
