// bittiler-gra thumbnail, as a file manager's thumbnailer entry runs it, and the picture it draws.
#include "gra/thumbnail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Checks thumbnails pixel by pixel, first as ThumbnailPng returns them and then as the built tool
// writes them to a file or to standard output. The expected colour is worked out from the source
// picture, the scale and the palette, then compared with what libpng decodes, read here from three
// packed bytes a pixel. Later tests turn to failures, which must leave no output file, and to "-"
// in place of file names.
Rgb PixelOf(const testing::DecodedPng& png, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * png.width + x) * 3;
  return Rgb{png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]};
}

// Each output pixel is the picture pixel under it at the expected scale (output / input).
void ExpectNearest(const testing::DecodedPng& png, const IndexedPicture& picture, int numerator,
                   int denominator) {
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      // Multiplying before dividing keeps this exact in integers: at 8/1, x = 15 comes from column
      // 1, and at 1/2, x = 5 comes from column 10.
      const int px = x * denominator / numerator, py = y * denominator / numerator;
      // Stops at the first wrong pixel instead of reporting thousands. It returns from this helper
      // only, so the calling test goes on.
      ASSERT_EQ(PixelOf(png, x, y),
                PaletteRgb(picture.pixels[static_cast<std::size_t>(py) * picture.width + px]))
          << x << "," << y;
    }
  }
}

TEST(GraThumbnail, EachSizeFitsTheLargestWholeScaleOrKeepsEveryNthPixel) {
  const struct {
    // Enlarging rounds the scale down: 16 into 100 gives 6, so 96. Shrinking rounds the step up so
    // that the result still fits: 64 into 20 needs every 4th pixel, so 16, as every 3rd would give
    // more than 20.
    int side, size, expected_side, numerator, denominator;
  } cases[] = {
      {16, 128, 128, 8, 1}, {32, 128, 128, 4, 1}, {64, 128, 128, 2, 1},
      {64, 256, 256, 4, 1}, {16, 100, 96, 6, 1},  {64, 64, 64, 1, 1},
      {64, 48, 32, 1, 2},   {64, 20, 16, 1, 4},   {32, 1, 1, 1, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " at " + std::to_string(c.size));
    const IndexedPicture picture = AllColours(c.side);
    const auto png = ReadPngRgb(ThumbnailPng(picture, c.size));
    EXPECT_EQ(png.width, c.expected_side);
    EXPECT_EQ(png.height, c.expected_side);
    ExpectNearest(png, picture, c.numerator, c.denominator);
  }
}

TEST(GraThumbnail, AnOblongBlockKeepsItsShape) {
  IndexedPicture picture{20, 12, std::vector<std::uint8_t>(240), std::nullopt};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = i % 16;
  // The longer side sets the scale for both: 128 / 20 gives 6, hence 120 by 72, although the
  // height alone would allow 10.
  const auto png = ReadPngRgb(ThumbnailPng(picture, 128));
  EXPECT_EQ(png.width, 120);
  EXPECT_EQ(png.height, 72);
  ExpectNearest(png, picture, 6, 1);
}

TEST(GraThumbnail, TheToolWritesTheThumbnailOfEachSizesSamplePicture) {
  TempDir dir;
  for (const char* name : {"1616", "3232", "6464"}) {
    SCOPED_TRACE(name);
    const fs::path sample = fs::path(BITTILER_PICTURE_DIR) / (std::string(name) + ".gra");
    // t.png is the same name in each round, so from the second round on the tool also has to
    // replace an existing regular file.
    const ToolRun run = RunTool({"thumbnail", "-s", "128", sample.string(), "t.png"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto png = ReadPngRgb(ReadBytes(dir / "t.png"));
    EXPECT_EQ(png.width, 128);
    EXPECT_EQ(png.height, 128);
    const auto file = ReadBytes(sample);
    const IndexedPicture picture = ReadPicture(file);
    // The fraction need not be reduced: for a picture 64 wide, x = 100 maps to 100 * 64 / 128 =
    // 50.
    ExpectNearest(png, picture, 128, picture.width);
  }
  // The size defaults to 128 and may be written --size=N.
  WriteBytes(dir / "cat16.GRA", EncodePicture(AllColours(16)));
  ASSERT_EQ(RunTool({"thumbnail", "cat16.GRA", "a.png"}, dir.path()).status, 0);
  ASSERT_EQ(RunTool({"thumbnail", "--size=32", "cat16.GRA", "b.png"}, dir.path()).status, 0);
  EXPECT_EQ(ReadPngRgb(ReadBytes(dir / "a.png")).width, 128);
  EXPECT_EQ(ReadPngRgb(ReadBytes(dir / "b.png")).width, 32);
}

TEST(GraThumbnail, ADamagedOrMissingPictureFailsAndWritesNoFile) {
  TempDir dir;
  auto cut = EncodePicture(AllColours(32));
  cut.resize(cut.size() / 2);
  WriteBytes(dir / "cut.GRA", cut);
  WriteBytes(dir / "text.GRA", {'h', 'e', 'l', 'l', 'o'});
  // A picture cut in half, a file that is no picture, and a name that was never created. The
  // output name is shared, so it is checked in each round.
  for (const char* input : {"cut.GRA", "text.GRA", "gone.GRA"}) {
    const ToolRun run = RunTool({"thumbnail", input, "out.png"}, dir.path());
    EXPECT_EQ(run.status, 1) << input;
    EXPECT_NE(run.err.find(std::string("bittiler-gra: ") + input + ": "), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "out.png")) << input;
  }
  WriteBytes(dir / "cat16.GRA", EncodePicture(AllColours(16)));
  // The "./" makes the two paths differ as text while naming one file, so comparing strings would
  // not reveal that the output is the input.
  const ToolRun self = RunTool({"thumbnail", "cat16.GRA", "./cat16.GRA"}, dir.path());
  EXPECT_EQ(self.status, 1);
  EXPECT_EQ(ReadBytes(dir / "cat16.GRA"), EncodePicture(AllColours(16)));
}

TEST(GraThumbnail, StandardInputAndOutputStandForOneFileEach) {
  TempDir dir;
  const IndexedPicture picture = AllColours(32);
  WriteBytes(dir / "in.GRA", EncodePicture(picture));
  const ToolRun piped = RunTool({"thumbnail", "-s", "64", "-", "-"}, dir.path(), dir / "in.GRA");
  ASSERT_EQ(piped.status, 0) << piped.err;
  // The output was captured through a file as raw bytes, so the string holds the PNG unchanged,
  // zero bytes included.
  const auto png = ReadPngRgb(std::vector<std::uint8_t>(piped.out.begin(), piped.out.end()));
  EXPECT_EQ(png.width, 64);
  ExpectNearest(png, picture, 2, 1);

  // Without -o, a picture read from standard input has its PNG sent to standard output.
  const ToolRun to_png = RunTool({"to-png", "--scale=2", "-"}, dir.path(), dir / "in.GRA");
  ASSERT_EQ(to_png.status, 0) << to_png.err;
  EXPECT_EQ(ReadPngRgb(std::vector<std::uint8_t>(to_png.out.begin(), to_png.out.end())).width, 64);

  // Back again, with the colour count moved to standard error out of the picture's way.
  const ToolRun half = RunTool({"thumbnail", "-s", "32", "in.GRA", "-"}, dir.path());
  // Size 32 for a picture 32 wide is a scale of 1, so each pixel appears exactly once and the way
  // back can be compared byte for byte.
  WriteBytes(dir / "h.png", std::vector<std::uint8_t>(half.out.begin(), half.out.end()));
  const ToolRun back =
      RunTool({"from-png", "--nearest", "-o", "-", "-"}, dir.path(), dir / "h.png");
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(std::vector<std::uint8_t>(back.out.begin(), back.out.end()), EncodePicture(picture));
  EXPECT_NE(back.err.find("0 pixels moved"), std::string::npos) << back.err;

  const ToolRun info = RunTool({"info", "-"}, dir.path(), dir / "in.GRA");
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("-: width=32 height=32"), std::string::npos) << info.out;
  // Shows that no file called "-" and no temporary file was left; h.png was written by the test
  // itself.
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"h.png", "in.GRA"}));
}

}  // namespace
}  // namespace bittiler::gra
