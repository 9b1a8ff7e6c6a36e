// What the tests of the picture codecs share: pictures to send through a codec, the check that
// one came back whole, and a table of damaged files a decoder must refuse.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "formats/indexed_picture.h"

namespace bittiler::testing {

// Colours 0 to 15 drawn from `random`, no palette of its own.
IndexedPicture NoisePicture(int width, int height, std::mt19937& random);
// A picture of the program, with no palette of its own.
IndexedPicture ProgramPicture(const std::string& name);

// Names the first pixel that differs; a picture without a palette of its own must come back with
// the default one.
void ExpectSamePicture(const IndexedPicture& decoded, const IndexedPicture& original);

struct DamagedFile {
  const char* name;
  std::vector<std::uint8_t> file;
  const char* reason;  // a part of the error the file must be refused with
};

// A copy of `original` after `change(copy)`.
template <class Change>
std::vector<std::uint8_t> Changed(const std::vector<std::uint8_t>& original, Change change) {
  std::vector<std::uint8_t> file = original;
  change(file);
  return file;
}

using PictureDecoder = bool (*)(std::span<const std::uint8_t> file, IndexedPicture& picture,
                                std::string& error);
void ExpectEachRefused(PictureDecoder decode, std::span<const DamagedFile> cases);

}  // namespace bittiler::testing
