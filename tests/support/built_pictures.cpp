/*
 * Reads the program's pictures from the build's picture folder for the tests. BuiltPictureFile
 * returns the raw file, and BuiltPicture checks it and strips the header to leave the image block.
 */
#include "support/built_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "formats/picture_file.h"
#include "platform/image_block.h"

namespace bittiler::testing {

std::vector<std::uint8_t> BuiltPictureFile(const std::string& name) {
  std::ifstream in(std::string(BITTILER_PICTURE_DIR) + "/" + name + ".gra", std::ios::binary);
  EXPECT_TRUE(in) << name << ".gra is not in " << BITTILER_PICTURE_DIR;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint16_t> BuiltPicture(const std::string& name) {
  const auto file = BuiltPictureFile(name);
  PictureHeader header;
  if (CheckPictureBytes(file, 2 * kPictureBufferWords, &header) != PictureFault::None) {
    ADD_FAILURE() << name << ".gra is not a valid picture";
    // Two zero words, so that a caller can still read the width and height words.
    return std::vector<std::uint16_t>(2, 0);
  }
  // Rounds up to whole words: 133 bytes need 67.
  std::vector<std::uint16_t> block((header.length + 1) / 2);
  for (std::size_t i = 0; i < header.length; ++i) {
    // Indexes the file by the header's length, so this must stay after the check above.
    SetBlockByte(block, i, file[kPictureHeaderBytes + i]);
  }
  return block;
}

}  // namespace bittiler::testing
