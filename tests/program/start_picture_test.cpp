/*
 * Starts the editor with a picture file named on the command line and checks what it opens with.
 * Each test puts its files into the rig's folder first, calls Start with the argument, then reads
 * the editor state and the screen. A readable picture must reach both the preview and the canvas
 * through ExpectPicture, while a refused one must leave the editor waiting in the size selection
 * with PictureSize 0. The last check calls ReadStartPicture directly, without the rig, for the
 * line that reports a failure.
 */
#include "program/start_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"
#include "formats/mag_codec.h"
#include "formats/pi_codec.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "support/built_pictures.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

using testing::BuiltPicture;
using testing::BuiltPictureFile;

class StartPictureTest : public testing::EditorTest {
 protected:
  // Has to run before the Start that opens the file. The parent folders are made first because an
  // ofstream creates no folders, and a name such as pics/cat32.gra needs one.
  void PlaceFile(const std::filesystem::path& name, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories((folder() / name).parent_path());
    std::ofstream out(folder() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Preview and canvas both hold the block, cut to the editing size.
  void ExpectPicture(const std::vector<std::uint16_t>& block, int size) {
    // One picture pixel is one preview pixel but a whole square of the canvas, so a single point 2
    // pixels into each cell is compared there, clear of the grid line along the cell's edge.
    const int cell = CellSizeFor(size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Editing sizes may be larger than the block. Whatever the block does not cover must be
        // colour 0, so leftovers from an earlier screen fail as well.
        const bool inside = x < BlockWidth(block) && y < BlockHeight(block);
        const int colour = inside ? BlockPixel(block, x, y) : 0;
        ASSERT_EQ(Pixel(kPreviewX + x, kPreviewY + y), colour) << x << "," << y;
        ASSERT_EQ(Pixel(kCanvasLeft + 2 + x * cell, kCanvasTop + 2 + y * cell), colour)
            << "cell " << x << "," << y;
      }
    }
  }
};

// The second case lies in a subfolder and has a lower-case extension, so neither may matter for
// opening it.
TEST_F(StartPictureTest, APictureOnTheCommandLineIsEditedAtItsSizeWithoutTheTitle) {
  const struct {
    const char* sample;
    const char* file;
    int size;
  } cases[] = {{"1616", "cat16.GRA", 16}, {"3232", "pics/cat32.gra", 32}, {"6464", "c64.GRA", 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PlaceFile(c.file, BuiltPictureFile(c.sample));
    Start({c.file});
    EXPECT_EQ(Editor().PictureSize, c.size);
    EXPECT_EQ(Editor().ChangeCount, 0);
    ExpectPicture(BuiltPicture(c.sample), c.size);
    const std::string name = std::filesystem::path(c.file).filename().string();
    EXPECT_TRUE(Editor().LoadedPath.ends_with(name)) << Editor().LoadedPath;
    // With start position 0, rfind can match only at the very beginning, so this is a test for the
    // prefix "A:".
    EXPECT_EQ(Editor().LoadedPath.rfind("A:", 0), 0u) << Editor().LoadedPath;
    EXPECT_EQ(FileNameLine(), Editor().LoadedPath);
    EXPECT_EQ(Text(2, 54, 3), "A:\\");
    EXPECT_EQ(rig().host().Title(), name + " — bittiler");
  }
}

TEST_F(StartPictureTest, AnAbsolutePathAndOneThroughDotDotNameTheSameFile) {
  PlaceFile("a/cat16.GRA", BuiltPictureFile("1616"));
  // Folder b holds nothing; it exists so that the second path really leads through a folder and
  // out again.
  std::filesystem::create_directories(folder() / "b");
  for (const std::string& path :
       {(folder() / "a" / "cat16.GRA").string(), std::string("b/../a/cat16.GRA")}) {
    SCOPED_TRACE(path);
    Start({path});
    EXPECT_EQ(Editor().PictureSize, 16);
    EXPECT_TRUE(Editor().LoadedPath.ends_with("\\a\\cat16.GRA")) << Editor().LoadedPath;
    EXPECT_EQ(Editor().LoadedPath.find(".."), std::string::npos) << Editor().LoadedPath;
  }
}

TEST_F(StartPictureTest, APictureOfAnotherSizeIsEditedAtTheSmallestSizeThatHoldsIt) {
  // ImageBlockSize is halved to turn bytes into 16-bit words, and the extra word covers an odd
  // byte count. Width and height take the first two words, which is bytes 0 to 3, so the pixels
  // begin at byte 4.
  std::vector<std::uint16_t> block(ImageBlockSize(20, 12) / 2 + 1, 0);
  block[0] = 20;
  block[1] = 12;
  SetBlockByte(block, 4, 0xFF);  // the first row's first 8 pixels in colour 1
  PlaceFile("odd.GRA", EncodePictureFile(block));
  Start({"odd.GRA"});
  // 20 pixels are too wide for 16, so 32 is the smallest size that fits. The 12 columns on the
  // right and the 20 rows below must come out as colour 0.
  EXPECT_EQ(Editor().PictureSize, 32);
  ExpectPicture(block, 32);
}

TEST_F(StartPictureTest, AMagOrPiPictureOnTheCommandLineIsEditedAtItsSize) {
  for (const auto& [sample, file] :
       {std::pair("6464", "town.mag"), std::pair("3232", "fruit.PI")}) {
    SCOPED_TRACE(file);
    const auto block = BuiltPicture(sample);
    // The file's own colours become the picture's palette.
    std::array<std::uint16_t, 16> palette = kDefaultPalette;
    // All sixteen entries are compared after loading, so this change to entry 7 has to survive
    // both the encoding and the reading.
    palette[7] = 0x135;
    const IndexedPicture picture{BlockWidth(block), BlockHeight(block), PixelsOfBlock(block),
                                 palette};
    PlaceFile(file, std::string(file).ends_with("mag") ? EncodeMag(picture) : EncodePi(picture));
    Start({file});
    EXPECT_EQ(Editor().PictureSize, picture.width);
    EXPECT_EQ(Editor().ChangeCount, 0);
    ExpectPicture(block, picture.width);
    EXPECT_TRUE(Editor().LoadedPath.ends_with(file)) << Editor().LoadedPath;
    EXPECT_EQ(CurrentPalette(), palette);
  }
  // This file is properly encoded but, at 640 x 400, larger than the largest editing size, 64. It
  // is refused with the same error number as a file that is no picture.
  PlaceFile("screen.mag",
            EncodeMag({640, 400, std::vector<std::uint8_t>(640 * 400, 1), std::nullopt}));
  Start({"screen.mag"});
  EXPECT_EQ(Editor().PictureSize, 0) << "waits in the size selection";
  EXPECT_NE(Text(18, 10, 70).find("(ERR=54)"), std::string::npos) << Text(18, 10, 70);
}

TEST_F(StartPictureTest, AFileThatCannotBeReadShowsItsErrorAboveTheSizeSelection) {
  const struct {
    const char* argument;
    const char* message;
    const char* english;
  } cases[] = {
      {"gone16.GRA", "(ERR=53)", "no such file"},
      {"short16.GRA", "(ERR=54)", "not a picture file"},
      {"folder16.GRA", "(ERR=", ""},
  };
  // The file breaks off after three bytes, so it exists and opens but yields no picture.
  PlaceFile("short16.GRA", {0xFD, 0x00, 0x10});
  std::filesystem::create_directories(folder() / "folder16.GRA");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    Start({c.argument});
    EXPECT_EQ(Editor().PictureSize, 0) << "waits in the size selection";
    EXPECT_NE(Text(17, 10, 70).find(c.argument), std::string::npos) << Text(17, 10, 70);
    EXPECT_NE(Text(18, 10, 70).find(c.message), std::string::npos) << Text(18, 10, 70);
    EXPECT_TRUE(Editor().LoadedPath.empty());
    // y 200 lies in the band from 192 to 223, which chooses 32. A failed start must still allow a
    // normal choice of size, and the message has to go once editing begins.
    rig().Click(450, 200);  // the 32 box
    EXPECT_EQ(Editor().PictureSize, 32);
    EXPECT_EQ(Text(17, 10, 70).find(c.argument), std::string::npos) << "cleared";
  }
  StartPicture missing = ReadStartPicture("/nowhere/gone16.GRA");
  EXPECT_EQ(StartFailureLine(missing), "bittiler: cannot open /nowhere/gone16.GRA: no such file");
}

}  // namespace
}  // namespace bittiler
