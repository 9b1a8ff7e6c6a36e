/*
 * Checks the picture file that holds a screen block: a 7-byte header, then the block's width,
 * height and pixels. SamplePicture draws on the screen and captures the block, which is then
 * encoded in memory or saved and loaded through a temporary folder acting as the drive. Malformed
 * files must raise an error and leave the caller's buffer alone, and a failed save must leave the
 * old file alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "platform/disk_files.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

class PictureFileTest : public testing::MachineTest {
 protected:
  PictureFileTest() { drives::Reset(folder_.path()); }
  ~PictureFileTest() override { disk_files::ClearFaults(); }

  std::filesystem::path Path(const std::string& name) const { return folder_.path() / name; }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  std::vector<std::uint8_t> Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    // Stream buffer iterators take each byte as it is, where formatted reading would skip the ones
    // that look like spaces.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A 16 x 16 picture with every colour, captured from the screen.
  PictureBuffer SamplePicture() {
    for (int x = 0; x < 16; ++x) {
      // The factor 3 makes x and y count differently, so a picture with the two swapped does not
      // pass: (1, 0) is colour 1 and (0, 1) is colour 3.
      for (int y = 0; y < 16; ++y) PutPixel(469 + x, 131 + y, (x + 3 * y) & 15);
    }
    PictureBuffer block{};
    // Both corners belong to the block: 469 to 484 and 131 to 146 are 16 pixels each way.
    CaptureBlock(469, 131, 484, 146, block);
    return block;
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PictureFileTest, SixteenSquarePictureIsA139ByteFileWithTheKnownHeader) {
  const auto bytes = EncodePictureFile(SamplePicture());
  // The 7-byte header, 4 bytes of width and height, and 16 x 16 pixels at half a byte, 128, add up
  // to 139.
  ASSERT_EQ(bytes.size(), 139u);
  EXPECT_EQ(bytes[0], 0xFD);
  // Words are stored low byte first: 0x84 0x00 is the length, 132, which counts the size fields
  // and the pixels but not the header.
  const std::vector<std::uint8_t> fields(bytes.begin() + 3, bytes.begin() + 11);
  EXPECT_EQ(fields, (std::vector<std::uint8_t>{0x40, 0x00, 0x84, 0x00, 0x10, 0x00, 0x10, 0x00}));
}

TEST_F(PictureFileTest, SaveThenLoadGivesThePictureBack) {
  const PictureBuffer picture = SamplePicture();
  SavePicture("CAT16.GRA", picture);
  EXPECT_EQ(std::filesystem::file_size(Path("CAT16.GRA")), 139u);
  PictureBuffer loaded{};
  LoadPicture("CAT16.GRA", loaded);
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) ASSERT_EQ(BlockPixel(loaded, x, y), (x + 3 * y) & 15);
  }
  // Saving what was loaded gives the same bytes.
  const auto first = Read("CAT16.GRA");
  SavePicture("AGAIN16.GRA", loaded);
  EXPECT_EQ(Read("AGAIN16.GRA"), first);
}

TEST_F(PictureFileTest, HeaderFieldsOtherThanTheLengthAreIgnored) {
  auto bytes = EncodePictureFile(SamplePicture());
  bytes[0] = 0x00;
  bytes[1] = 0x34;
  bytes[2] = 0x12;
  bytes[3] = 0x99;
  bytes.push_back(0xEE);  // behind the block: never read
  Write("ODD.GRA", bytes);
  PictureBuffer loaded{};
  LoadPicture("ODD.GRA", loaded);
  EXPECT_EQ(BlockPixel(loaded, 5, 7), (5 + 21) & 15);
}

struct BadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  PictureFault fault;
};

std::vector<BadFile> BadFiles() {
  const std::vector<std::uint8_t> header_16 = {0xFD, 0, 0, 0x40, 0, 0x84, 0x00};
  // The file with length 0x0FA3 has no block either, so its expected fault shows that the buffer
  // limit is tested before the file's own size.
  std::vector<BadFile> files = {
      {"empty", {}, PictureFault::ShorterThanHeader},
      {"shorter than the header", {0xFD, 0, 0, 0x40, 0}, PictureFault::ShorterThanHeader},
      {"length over the buffer",
       {0xFD, 0, 0, 0x40, 0, 0xA3, 0x0F},
       PictureFault::LengthBeyondBuffer},
      {"length beyond the file", header_16, PictureFault::ShorterThanLength},
  };
  // Width and height that need more bytes than the length gives.
  auto wide = header_16;
  wide.resize(7 + 132, 0);
  // At 64 x 16 the block needs 4 + 512 bytes, more than the 132 given, although the file is as
  // long as its length says.
  wide[7] = 64;
  wide[9] = 16;
  files.push_back({"block beyond the length", wide, PictureFault::BlockBeyondLength});
  auto zero = header_16;
  zero.resize(7 + 132, 0);
  zero[9] = 16;
  files.push_back({"zero width", zero, PictureFault::EmptyBlock});
  return files;
}

TEST_F(PictureFileTest, BadFilesAreRefusedWithErrorFiftyFourAndTheBufferKept) {
  for (const auto& file : BadFiles()) {
    EXPECT_EQ(CheckPictureBytes(file.bytes, kPictureBufferWords * 2, nullptr), file.fault)
        << file.name;
    Write("BAD.GRA", file.bytes);
    PictureBuffer buffer{};
    // A pattern unlike a cleared buffer shows up any word written before the refusal.
    buffer.fill(0xA5A5);
    try {
      LoadPicture("BAD.GRA", buffer);
      ADD_FAILURE() << file.name << ": loaded";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code(), ErrorCode::BadFileMode) << file.name;
      EXPECT_STREQ(error.what(), "ファイルモードが不適切です(ERR=54)");
    }
    for (auto word : buffer) ASSERT_EQ(word, 0xA5A5) << file.name;
  }
}

TEST_F(PictureFileTest, MissingFileIsErrorFiftyThree) {
  PictureBuffer buffer{};
  try {
    LoadPicture("NONE.GRA", buffer);
    FAIL() << "loaded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileNotFound);
  }
}

TEST_F(PictureFileTest, FailedSaveLeavesTheOldFileAsItWas) {
  SavePicture("CAT16.GRA", SamplePicture());
  const auto before = Read("CAT16.GRA");
  PictureBuffer blank{};
  // Nothing in this test draws here, so the block differs from the saved picture and a save that
  // took effect would show in the bytes.
  CaptureBlock(0, 300, 15, 315, blank);
  for (ErrorCode code : {ErrorCode::DiskFull, ErrorCode::WriteProtected}) {
    disk_files::InjectFault(disk_files::Operation::Write, code);
    try {
      SavePicture("CAT16.GRA", blank);
      ADD_FAILURE() << "saved";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code(), code);
    }
    EXPECT_EQ(Read("CAT16.GRA"), before);
  }
  std::filesystem::permissions(Path("CAT16.GRA"), std::filesystem::perms::owner_read);
  EXPECT_THROW(SavePicture("CAT16.GRA", blank), RunTimeError);
  EXPECT_EQ(Read("CAT16.GRA"), before);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

}  // namespace
}  // namespace bittiler
