/*
 * Drives the editor from its title screen to the first click on the canvas, or to its end. The
 * title is compared with a screen computed here, then the pointer is moved over the three size
 * bands to see which sample shows and how often its file is read. From there a left click begins
 * editing at the band's size, a right click flies the mascot and returns to the selection, and
 * both buttons or a closed window end the program. Sample files must be in the folder before
 * Start, since the selection shows a sample at once.
 */
#include "program/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "exit/mascot.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "support/built_pictures.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

using testing::BuiltPicture;
using testing::BuiltPictureFile;

// The sample's top-left corner. It stays the same for all three sizes, so a smaller sample covers
// only part of a larger one shown before it.
constexpr int kSampleX = 200;
constexpr int kSampleY = 192;
// An x inside the size boxes. With it held fixed, y alone decides the band.
constexpr int kBoxX = 450;

class StartupTest : public testing::EditorTest {
 protected:
  // Sample reads in the file log, by name as the folder holds it.
  int Reads(const std::string& file_name) {
    // The name is compared exactly, case included, so a test has to ask for the spelling it gave
    // to PlaceFile. Reads of other files and other operations do not count.
    const auto& files = rig().host().Files();
    return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const FileRecord& f) {
      return f.operation == "read" && std::filesystem::path(f.path).filename() == file_name;
    }));
  }
  void PlaceFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The picture shown at the sample place, pixel for pixel.
  void ExpectSample(const std::vector<std::uint16_t>& block) {
    for (int y = 0; y < BlockHeight(block); ++y) {
      for (int x = 0; x < BlockWidth(block); ++x) {
        ASSERT_EQ(Pixel(kSampleX + x, kSampleY + y), BlockPixel(block, x, y)) << x << "," << y;
      }
    }
  }
};

TEST(TitlePlaceTest, EntriesGoToTheirPlacesOnTheTwoTitleLines) {
  struct Case {
    int entry, x, y;
  };
  // The entries stand on both sides of each change of line: from 2 to 3 the y goes from 50 to 98,
  // from 25 to 26 it goes from 98 to 130. After that the pictures switch between 130 and 146.
  const Case cases[] = {
      {0, 20, 50},    {1, 215, 50},   {2, 458, 50},   {3, 81, 98},    {10, 193, 98}, {11, 279, 98},
      {21, 439, 98},  {22, 525, 98},  {25, 573, 98},  {26, 40, 130},  {27, 72, 146}, {28, 88, 146},
      {29, 110, 130}, {30, 134, 146}, {31, 144, 130}, {32, 176, 130},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitlePlaceOf(c.entry).x, c.x) << c.entry;
    EXPECT_EQ(TitlePlaceOf(c.entry).y, c.y) << c.entry;
  }
  EXPECT_EQ(kTitleNames[33], "nezu32");
}

TEST_F(StartupTest, TitlePicturesAreXoredOverTheGreyField) {
  Start({});
  // The expected title: border 3, field 8, every picture combined in Xor at its place.
  std::vector<int> expected(kScreenWidth * kScreenHeight, 3);
  for (int y = 3; y <= 397; ++y) {
    for (int x = 3; x <= 637; ++x) expected[PixelIndex(x, y)] = 8;
  }
  // Xor keeps the field visible in the colours: a pixel of colour 0 leaves the 8, and one of
  // colour 9 gives 8 ^ 9 = 1. Where two pictures overlap, both take part, and the order of pasting
  // makes no difference.
  auto paste = [&](const std::vector<std::uint16_t>& block, int left, int top) {
    for (int y = 0; y < BlockHeight(block); ++y) {
      for (int x = 0; x < BlockWidth(block); ++x) {
        expected[PixelIndex(left + x, top + y)] ^= BlockPixel(block, x, y);
      }
    }
  };
  // The last entry is left out of the loop because its picture, nezu32, is pasted at a fixed place
  // of its own below.
  for (int i = 0; i < kTitleEntries - 1; ++i) {
    const std::string name(kTitleNames[i]);
    // The edge length is the number at the end of the name. The search starts at the last two
    // characters, so digits further forward are passed over: "nezu32" gives 32, and "3232" gives
    // 32 as well.
    const int edge = std::stoi(name.substr(name.find_first_of("0123456789", name.size() - 2)));
    const auto block = BuiltPicture(name);
    ASSERT_EQ(BlockWidth(block), edge) << name;
    const TitlePlace place = TitlePlaceOf(i);
    paste(block, place.x, place.y);
  }
  paste(BuiltPicture("nezu32"), 600, 364);
  // Only the rows above the size boxes, which begin at y 160, are compared in full. Further down
  // the boxes, the sample and the text are drawn too, so there just the square of nezu32 is
  // checked.
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(Pixel(x, y), expected[PixelIndex(x, y)]) << x << "," << y;
  }
  for (int y = 364; y < 396; ++y) {
    for (int x = 600; x < 632; ++x)
      ASSERT_EQ(Pixel(x, y), expected[PixelIndex(x, y)]) << x << "," << y;
  }
  EXPECT_EQ(Text(20, 10, 32), "Thank You For Using This Program");
  EXPECT_EQ(Attribute(20, 10), 6);
  // The wording of the credits is left open; a row has only to hold something other than spaces.
  for (int row = 21; row <= 24; ++row) {
    EXPECT_EQ(Attribute(row, 10), 7);
    EXPECT_NE(Text(row, 10, 60).find_first_not_of(' '), std::string::npos) << "credit row " << row;
  }
  EXPECT_NE(Text(23, 10, 60).find("README.md"), std::string::npos);
  EXPECT_NE(Text(24, 10, 60).find("README.md"), std::string::npos);
}

TEST_F(StartupTest, SizeSelectionShowsBoxesPhrasesAndTheHoveredSample) {
  Start({});
  struct Line {
    int row;
    const char* text;
    int colour;
  };
  const Line lines[] = {
      {11, "かわいい  かわいい", 7}, {12, "１６ X １６ サイズ", 2}, {13, "やっぱり　これだ！", 7},
      {14, "３２ X ３２ サイズ", 1}, {15, "いまこそ　迫力満点", 7}, {16, "６４ X ６４ サイズ", 5},
  };
  for (const Line& line : lines) {
    EXPECT_EQ(Text(line.row, 53, 18), line.text);
    EXPECT_EQ(Attribute(line.row, 53), line.colour) << line.text;
  }
  // These lines bound three bands of 32 rows each: 160 to 191 for size 16, 192 to 223 for 32 and
  // 224 to 255 for 64.
  for (const int y : {160, 192, 224, 256}) EXPECT_EQ(Pixel(480, y), 3) << y;
  EXPECT_EQ(Pixel(400, 200), 3);
  EXPECT_EQ(Pixel(571, 250), 3);
  // The pointer starts confined to the boxes, at the middle height: the 32 band.
  ExpectSample(BuiltPicture("3232"));
  rig().Move(kBoxX, 170);
  ExpectSample(BuiltPicture("1616"));
  // Nothing of the larger sample is left beside the smaller one.
  for (int y = kSampleY; y < kSampleY + 32; ++y) {
    // Columns 16 to 31 belonged to the 32 sample. They must be back to the field's colour 8, which
    // fails if the new sample is drawn without clearing the old one.
    for (int x = kSampleX + 16; x < kSampleX + 32; ++x) ASSERT_EQ(Pixel(x, y), 8) << x << "," << y;
  }
  rig().Move(kBoxX, 250);
  ExpectSample(BuiltPicture("6464"));
  rig().Move(0, 0);  // confined: stays in the 16 band
  ExpectSample(BuiltPicture("1616"));
}

TEST_F(StartupTest, SampleFileIsReadOnlyWhenTheBandChanges) {
  // Names in the folder may be of any case, as on DOS.
  PlaceFile("1616.GRA", BuiltPictureFile("1616"));
  PlaceFile("3232.Gra", BuiltPictureFile("3232"));
  PlaceFile("6464.gra", BuiltPictureFile("6464"));
  Start({});
  EXPECT_EQ(Reads("3232.Gra"), 1);
  // y 200 and 223 are both in the 32 band, so these moves add no read to the one made at the
  // start.
  rig().Move(kBoxX + 20, 200);
  rig().Move(kBoxX, 223);
  EXPECT_EQ(Reads("3232.Gra"), 1);
  rig().Move(kBoxX, 191);
  EXPECT_EQ(Reads("1616.GRA"), 1);
  // Crossing the edge from 191 to 192 and back reads both files again. Samples are not kept
  // between bands, so each count goes from 1 to 2.
  rig().Move(kBoxX, 192);
  rig().Move(kBoxX, 191);
  EXPECT_EQ(Reads("3232.Gra"), 2);
  EXPECT_EQ(Reads("1616.GRA"), 2);
  // The mascot's flight ends in the band where it began, so the sample file is not read a second
  // time for it.
  rig().Click(kBoxX, 191, MouseButton::Right);
  EXPECT_EQ(Mascot().MascotRuns, 1);
  EXPECT_EQ(Reads("1616.GRA"), 2);
  rig().Move(kBoxX, 255);
  EXPECT_EQ(Reads("6464.gra"), 1);
}

struct FolderPicture {
  const char* label;
  // A function rather than the bytes themselves, so that the file is built when the test runs and
  // not while the parameters are being registered.
  std::vector<std::uint8_t> (*bytes)();
  bool shown;  // the folder's picture, else the built-in copy
};

// By name: printed as bytes, the padding after `shown` would be read uninitialised.
void PrintTo(const FolderPicture& picture, std::ostream* out) {
  *out << picture.label;
}

// One colour throughout makes the folder's picture easy to tell: two opposite corners of colour 9
// are enough to show that all of it was used.
std::vector<std::uint8_t> AllColour9() {
  const std::vector<std::uint8_t> colours(16 * 16, 9);
  return EncodePictureFile(BlockFromPixels(16, 16, colours));
}
std::vector<std::uint8_t> Truncated() {
  auto bytes = AllColour9();
  // The first 40 bytes stay as they were, so the file begins like a good one and fails only
  // because its pixels run out.
  bytes.resize(40);
  return bytes;
}
// A sound picture file, but 64 x 64 where the name 1616.gra calls for 16 x 16. It must be turned
// down for its size alone.
std::vector<std::uint8_t> WrongSize() {
  const std::vector<std::uint8_t> colours(64 * 64, 9);
  return EncodePictureFile(BlockFromPixels(64, 64, colours));
}

class FolderPictureTest : public StartupTest,
                          public ::testing::WithParamInterface<FolderPicture> {};

TEST_P(FolderPictureTest, FolderCopyIsUsedOnlyWhenItIsAGoodPictureOfTheRightSize) {
  PlaceFile("1616.gra", GetParam().bytes());
  Start({});
  rig().Move(kBoxX, 170);
  if (GetParam().shown) {
    EXPECT_EQ(Pixel(kSampleX, kSampleY), 9);
    EXPECT_EQ(Pixel(kSampleX + 15, kSampleY + 15), 9);
  } else {
    ExpectSample(BuiltPicture("1616"));
  }
  // Whichever picture was shown, the band still chooses its size; a bad sample file must not block
  // the start.
  rig().Click(kBoxX, 170);
  EXPECT_EQ(Editor().PictureSize, 16);
}

INSTANTIATE_TEST_SUITE_P(Files, FolderPictureTest,
                         ::testing::Values(FolderPicture{"good", AllColour9, true},
                                           FolderPicture{"truncated", Truncated, false},
                                           FolderPicture{"wrong_size", WrongSize, false}),
                         [](const auto& param_info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a new label must not contain spaces or hyphens.
                           return std::string(param_info.param.label);
                         });

struct Band {
  int y;
  int size;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter of a
// failing case.
void PrintTo(const Band& band, std::ostream* out) {
  *out << "y " << band.y << " chooses " << band.size;
}

class SizeBandTest : public StartupTest, public ::testing::WithParamInterface<Band> {};

TEST_P(SizeBandTest, LeftClickChoosesTheBandsSizeAndEditingBegins) {
  const Band band = GetParam();
  Start({});
  rig().Click(kBoxX, band.y);
  ASSERT_FALSE(rig().Ended());
  const EditorState& e = Editor();
  EXPECT_EQ(e.PictureSize, band.size);
  // The canvas is 384 pixels wide at every size, which gives cells of 24, 12 and 6 pixels for 16,
  // 32 and 64.
  EXPECT_EQ(e.CellSize, 384 / band.size);
  EXPECT_EQ(e.ChangeCount, 0);
  EXPECT_EQ(TheMachine().palette, kDefaultPalette);
  EXPECT_EQ(TheMachine().pointer.max_y, 399);  // free again
  EXPECT_EQ(TheMachine().pointer.min_x, 0);
  EXPECT_EQ(Pixel(10, 10), 12);  // the main screen's grid
  // The next grid line is one cell further on: x 34, 22 or 16 for the three sizes.
  EXPECT_EQ(Pixel(10 + 384 / band.size, 200), 12);
  EXPECT_EQ(Pixel(300, 380), 0);  // nothing of the title is left
  EXPECT_EQ(Text(20, 10, 32), std::string(32, ' '));
  const ImageBuffers& b = Buffers();
  EXPECT_EQ(BlockWidth(b.BlankPicture), band.size);
  EXPECT_EQ(BlockHeight(b.BlankPicture), band.size);
  // One pixel of each cell's width and height belongs to the grid, so the blank cell measures 23,
  // 11 or 5 pixels.
  EXPECT_EQ(BlockWidth(b.BlankCell), 384 / band.size - 1);
  EXPECT_EQ(BlockHeight(b.BlankCell), 384 / band.size - 1);
  for (const auto& block : {std::span<const std::uint16_t>(b.BlankPicture),
                            std::span<const std::uint16_t>(b.BlankCell)}) {
    const auto pixels = PixelsOfBlock(block);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c == 0; }));
  }
  // The editor works at that size: a click paints the cell and the preview pixel.
  rig().Click(kCanvasLeft + 2, kCanvasTop + 2);
  EXPECT_EQ(Pixel(kPreviewX, kPreviewY), 7);
}

// The first and last row of each band, so that an edge shifted by a single pixel fails.
INSTANTIATE_TEST_SUITE_P(Edges, SizeBandTest,
                         ::testing::Values(Band{160, 16}, Band{191, 16}, Band{192, 32},
                                           Band{223, 32}, Band{224, 64}, Band{255, 64}),
                         [](const auto& param_info) {
                           return "y" + std::to_string(param_info.param.y);
                         });

// x 400-409 lies over the canvas's right-hand column once the editor stands.
TEST_F(StartupTest, TheChoosingPressPaintsNothingWhileHeld) {
  Start({});
  rig().Move(405, 180);
  // The button goes down in the selection and stays down while the editor takes over the screen.
  // That same press must not count as a stroke on the new canvas.
  rig().Press();
  rig().Wait(1'000'000);
  rig().Release();
  ASSERT_EQ(Editor().PictureSize, 16);
  EXPECT_EQ(Editor().ChangeCount, 0);
  // Row 7 is where y 180 falls: with cells of 24 pixels from y 10 on, it covers 178 to 201.
  EXPECT_EQ(Pixel(kPreviewX + 15, kPreviewY + 7), 0);
}

TEST_F(StartupTest, RightClickFliesTheMascotAndTheSelectionGoesOn) {
  Start({});
  rig().Click(kBoxX, 200, MouseButton::Right);
  ASSERT_FALSE(rig().Ended());
  const auto& tones = rig().host().Tones();
  // An ASSERT, because tones[56] is read below and a shorter list would be read past its end.
  ASSERT_GE(tones.size(), 57u);
  EXPECT_EQ(tones[0].hz, 950);
  EXPECT_EQ(tones[56].hz, 100);
  EXPECT_EQ(Mascot().MascotRuns, 1);
  EXPECT_TRUE(TheMachine().pointer.show_level == 0);
  // The selection must still take a choice after the flight; y 191 is the last row of the 16 band.
  rig().Click(kBoxX, 191);
  EXPECT_EQ(Editor().PictureSize, 16);
}

TEST_F(StartupTest, BothButtonsShowTheFarewellAndEnd) {
  Start({});
  rig().ClickBoth(kBoxX, 200);
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
  EXPECT_EQ(Text(10, 22, 43), "Thank You バイバイ さよなら また使ってねー ");
  EXPECT_EQ(Pixel(1, 1), 6);
  EXPECT_EQ(Pixel(100, 300), 8);
  // The farewell includes one flight of the mascot, the same count as after a right click.
  EXPECT_EQ(Mascot().MascotRuns, 1);
}

TEST_F(StartupTest, ClosingTheWindowEndsAtOnce) {
  Start({});
  rig().CloseWindow();
  ASSERT_TRUE(rig().Ended());
  EXPECT_EQ(rig().ExitStatus(), 0);
  // No tones means no mascot flight: closing the window skips the farewell that both buttons
  // bring.
  EXPECT_TRUE(rig().host().Tones().empty());
}

TEST_F(StartupTest, SizeOptionSkipsTheTitle) {
  Start({"--size", "32"});
  EXPECT_EQ(Editor().PictureSize, 32);
  // Without the size selection no sample is looked for, so the file log stays empty.
  EXPECT_TRUE(rig().host().Files().empty());
  EXPECT_EQ(Text(20, 10, 32), std::string(32, ' '));
}

}  // namespace
}  // namespace bittiler
