// bittiler-gra tile: the picture repeated C x R, each copy the to-png picture at its scale.
#include "gra/tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gra/error.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

using namespace testing;

// Output pixel (x, y) must be picture pixel ((x / scale) mod side, (y / scale) mod side).
void ExpectRepeats(const testing::DecodedPng& png, const IndexedPicture& picture, int scale) {
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      // Division and remainder bind equally, from left to right, so the scale is undone before the
      // wrap: with side 16 and scale 2, x = 37 gives 18, then column 2.
      const int px = x / scale % picture.width, py = y / scale % picture.height;
      const std::size_t at = (static_cast<std::size_t>(y) * png.width + x) * 3;
      const Rgb got{png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]};
      ASSERT_EQ(got, PaletteRgb(picture.pixels[static_cast<std::size_t>(py) * picture.width + px]))
          << x << "," << y;
    }
  }
}

TEST(GraTile, EachRepeatAndScaleGivesCopiesOfThePicture) {
  const struct {
    // The rows vary side, repeat and scale separately, with unequal columns and rows in some so
    // that swapping the two would show. The last row has 16 columns, while the range test below
    // expects 17 rows to be refused.
    int side, columns, rows, scale;
  } cases[] = {
      {16, 3, 3, 1}, {16, 4, 2, 2}, {32, 1, 5, 3}, {64, 2, 2, 1}, {64, 16, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + std::to_string(c.columns) + "x" +
                 std::to_string(c.rows) + " at " + std::to_string(c.scale));
    const IndexedPicture picture = AllColours(c.side);
    const auto png = ReadPngRgb(TiledPng(picture, c.columns, c.rows, c.scale));
    // For the 32-wide case of 1 by 5 at scale 3 this means 96 by 480.
    EXPECT_EQ(png.width, c.side * c.columns * c.scale);
    EXPECT_EQ(png.height, c.side * c.rows * c.scale);
    ExpectRepeats(png, picture, c.scale);
  }
}

TEST(GraTile, OneCopyIsByteForByteWhatToPngWrites) {
  const IndexedPicture picture = AllColours(32);
  // Comparing the files rather than their pixels also holds both functions to the same PNG
  // encoding.
  EXPECT_EQ(TiledPng(picture, 1, 1, 3), PictureToPng(picture, 3));
}

TEST(GraTile, RepeatsAndScalesOutsideTheirRangeAreRefused) {
  const IndexedPicture picture = AllColours(16);
  // Each call has one thing wrong, so each refusal has a single cause: no columns, too many rows,
  // a scale of 0, and a picture that was never filled in.
  EXPECT_THROW(TiledPng(picture, 0, 3, 1), GraError);
  EXPECT_THROW(TiledPng(picture, 3, 17, 1), GraError);
  EXPECT_THROW(TiledPng(picture, 3, 3, 0), GraError);
  EXPECT_THROW(TiledPng(IndexedPicture{}, 3, 3, 1), GraError);
}

TEST(GraTile, TheToolTilesASixteenFourByTwoAtTwiceTheSize) {
  TempDir dir;
  const IndexedPicture picture = AllColours(16);
  WriteBytes(dir / "P16.GRA", EncodePicture(picture));
  const ToolRun run =
      RunTool({"tile", "P16.GRA", "-o", "wall.png", "--repeat", "4x2", "--scale", "2"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto png = ReadPngRgb(ReadBytes(dir / "wall.png"));
  // 4x2 is columns by rows: 16 * 4 * 2 = 128 across and 16 * 2 * 2 = 64 down.
  EXPECT_EQ(png.width, 128);
  EXPECT_EQ(png.height, 64);
  ExpectRepeats(png, picture, 2);

  const ToolRun plain = RunTool({"tile", "-o", "plain.png", "P16.GRA"}, dir.path());
  ASSERT_EQ(plain.status, 0) << plain.err;
  const auto three = ReadPngRgb(ReadBytes(dir / "plain.png"));
  // With neither option given, 48 = 16 * 3 shows a default of three copies each way at scale 1.
  EXPECT_EQ(three.width, 48);
  EXPECT_EQ(three.height, 48);
  ExpectRepeats(three, picture, 1);
}

TEST(GraTile, ADamagedPictureWritesNothingAndExitsOne) {
  TempDir dir;
  auto bytes = EncodePicture(AllColours(16));
  // Only the last five bytes are missing, so the start of the file is still that of a good picture
  // and the damage lies at its end.
  bytes.resize(bytes.size() - 5);
  WriteBytes(dir / "CUT.GRA", bytes);
  const ToolRun run = RunTool({"tile", "CUT.GRA", "-o", "out.png"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("CUT.GRA"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

}  // namespace
}  // namespace bittiler::gra
