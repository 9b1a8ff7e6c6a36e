/*
 * Checks the pictures compiled into the program against the built picture files, byte for byte,
 * and against what a capture from the screen encodes to. The second test looks up by name the
 * pictures the program asks for.
 */
#include "assets/built_in_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "formats/picture_file.h"
#include "platform/image_block.h"
#include "program/startup.h"
#include "support/built_pictures.h"
#include "support/machine_fixture.h"

namespace bittiler::assets {
namespace {

class BuiltInPicturesTest : public testing::MachineTest {};

TEST_F(BuiltInPicturesTest, EachIsTheBuiltFileAndWhatTheEditorWouldSaveOfIt) {
  const auto pictures = BuiltInPictures();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BITTILER_PICTURE_DIR)) {
    if (entry.path().extension() == ".gra") ++files;
  }
  // Equal counts, with the comparison by name below, catch a built file that was not compiled in.
  EXPECT_EQ(static_cast<int>(pictures.size()), files);
  for (const BuiltInPicture& picture : pictures) {
    SCOPED_TRACE(std::string(picture.name));
    const auto file = testing::BuiltPictureFile(std::string(picture.name));
    ASSERT_EQ(std::vector<std::uint8_t>(picture.file.begin(), picture.file.end()), file);
    PictureHeader header;
    // The limit is in bytes and the buffer is counted in 16-bit words, hence the doubling.
    ASSERT_EQ(CheckPictureBytes(file, 2 * kPictureBufferWords, &header), PictureFault::None);
    EXPECT_EQ(header.marker, kPictureMarker);
    EXPECT_EQ(header.segment, kPictureSegment);
    EXPECT_EQ(header.offset, kPictureOffset);
    // The length in the header leaves out the header itself.
    EXPECT_EQ(header.length + kPictureHeaderBytes, file.size());
    // Shown on the screen and captured again, as saving does, it gives the same bytes.
    const auto block = testing::BuiltPicture(std::string(picture.name));
    const int edge = BlockWidth(block);
    EXPECT_EQ(BlockHeight(block), edge);
    EXPECT_TRUE(edge == 16 || edge == 32 || edge == 64) << edge;
    PasteBlock(100, 100, block, PasteMode::Copy);
    PictureBuffer captured{};
    // Both corners are inclusive: an edge of 16 captures 100 to 115.
    CaptureBlock(100, 100, 100 + edge - 1, 100 + edge - 1, captured);
    EXPECT_EQ(EncodePictureFile(captured), file);
  }
}

TEST_F(BuiltInPicturesTest, EveryPictureTheProgramNamesIsBuiltIn) {
  const auto pictures = BuiltInPictures();
  std::vector<std::string_view> names(kTitleNames.begin(), kTitleNames.end());
  // These three are named here by hand, being absent from the title list.
  names.insert(names.end(), {"1616", "3232", "6464"});
  for (const std::string_view name : names) {
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const BuiltInPicture& p) {
      return p.name == name;
    })) << name;
  }
}

}  // namespace
}  // namespace bittiler::assets
