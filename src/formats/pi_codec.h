// Pi pictures of 16 colours: the bytes of a file to a picture and back.
// After the header the picture is one bit stream, most significant bit first: two colours that
// fill the two rows above the picture, then the picture's pixels in pairs, as copies of pixels
// already there (a position code and a length) or as literal colours, each coded by its rank in
// a move-to-front table kept for the colour on its left. A position code equal to the one before
// starts the literals; after them no code counts as the one before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler {

// The largest picture read: the PC-98's screen.
inline constexpr int kPiLargestWidth = 640;
inline constexpr int kPiLargestHeight = 400;

inline constexpr std::uint8_t kPiModeNoPalette = 0x80;  // the default palette is meant

struct PiHeader {
  std::string comment;  // Shift-JIS bytes
  std::uint8_t mode = 0;
  std::uint8_t aspect_n = 0, aspect_m = 0;  // 0, 0: square pixels
  std::uint8_t planes = 0;
  std::array<std::uint8_t, 4> saver{};
  std::size_t extension_bytes = 0;
  int width = 0, height = 0;
  std::size_t stream_at = 0;  // where the bit stream starts
};

// True when the bytes begin as a Pi file does.
bool LooksLikePi(std::span<const std::uint8_t> file);

// The header up to the bit stream, checked against the file's length; false with the reason.
bool ReadPiHeader(std::span<const std::uint8_t> file, PiHeader& header, std::string& error);

// The whole picture; a file that stores no palette gives a picture without one. False with the
// reason ("the bit stream runs out at pixel 70").
bool DecodePi(std::span<const std::uint8_t> file, IndexedPicture& picture, std::string& error);

// A picture without a palette is written with the default one. Throws std::invalid_argument for
// a picture narrower than 2 pixels, an inconsistent picture, a colour above 15, or a comment
// holding 0x1A.
std::vector<std::uint8_t> EncodePi(const IndexedPicture& picture, const std::string& comment = {});

}  // namespace bittiler
