// A picture's own palette through the tool: every PNG it draws shows the palette file beside the
// picture, and info names it.
#include <gtest/gtest.h>

#include "formats/palette_file.h"
#include "gra_test_support.h"

namespace bittiler::gra::testing {
namespace {

constexpr std::uint16_t kBrown = 0x6A3;
constexpr Rgb kBrownRgb{0xAA, 0x66, 0x33};

Palette BrownPalette() {
  Palette palette = kDefaultPalette;
  palette[6] = kBrown;
  return palette;
}

// Every pixel of a decoded PNG (the picture, or copies of it side by side) against the
// picture's colours in `palette`.
void ExpectShows(const DecodedPng& png, const IndexedPicture& picture, const Palette& palette,
                 int scale) {
  ASSERT_GT(png.width, 0);
  ASSERT_EQ(png.width % (picture.width * scale), 0);
  ASSERT_EQ(png.height % (picture.height * scale), 0);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const Rgb want = PaletteWordRgb(palette[picture.pixels[static_cast<std::size_t>(
          (y / scale % picture.height) * picture.width + x / scale % picture.width)]]);
      const std::uint8_t* got = &png.rgb[(static_cast<std::size_t>(y) * png.width + x) * 3];
      ASSERT_EQ((Rgb{got[0], got[1], got[2]}), want) << x << "," << y;
    }
  }
}

class GraPaletteTest : public ::testing::Test {
 protected:
  GraPaletteTest() {
    WriteBytes(dir_ / "cat16.GRA", EncodePicture(picture_));
    WriteBytes(dir_ / "cat16.PAL", EncodePaletteFile(BrownPalette()));
  }
  IndexedPicture picture_ = AllColours(16);
  TempDir dir_;
};

TEST_F(GraPaletteTest, EveryPngTheToolDrawsIsInThePicturesPalette) {
  ASSERT_EQ(RunTool({"to-png", "cat16.GRA"}, dir_.path()).status, 0);
  const DecodedPng png = ReadPngRgb(ReadBytes(dir_ / "cat16.png"));
  EXPECT_EQ(png.stored_format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP) << "indexed";
  ExpectShows(png, picture_, BrownPalette(), 1);
  const std::size_t brown_pixel =
      std::find(picture_.pixels.begin(), picture_.pixels.end(), 6) - picture_.pixels.begin();
  EXPECT_EQ(
      (Rgb{png.rgb[brown_pixel * 3], png.rgb[brown_pixel * 3 + 1], png.rgb[brown_pixel * 3 + 2]}),
      kBrownRgb);

  ASSERT_EQ(RunTool({"tile", "cat16.GRA", "-o", "tile.png", "--repeat", "2x2"}, dir_.path()).status,
            0);
  ExpectShows(ReadPngRgb(ReadBytes(dir_ / "tile.png")), picture_, BrownPalette(), 1);
  ASSERT_EQ(RunTool({"thumbnail", "-s", "32", "cat16.GRA", "thumb.png"}, dir_.path()).status, 0);
  ExpectShows(ReadPngRgb(ReadBytes(dir_ / "thumb.png")), picture_, BrownPalette(), 2);
  // The sheet draws the picture somewhere among its labels: the brown must be there, and the
  // default yellow of entry 6 nowhere.
  ASSERT_EQ(RunTool({"sheet", "-o", "sheet.png", "cat16.GRA"}, dir_.path()).status, 0);
  const DecodedPng sheet = ReadPngRgb(ReadBytes(dir_ / "sheet.png"));
  int brown = 0, yellow = 0;
  for (std::size_t i = 0; i + 2 < sheet.rgb.size(); i += 3) {
    const Rgb colour{sheet.rgb[i], sheet.rgb[i + 1], sheet.rgb[i + 2]};
    brown += colour == kBrownRgb;
    yellow += colour == PaletteWordRgb(kDefaultPalette[6]);
  }
  EXPECT_GT(brown, 0);
  EXPECT_EQ(yellow, 0);
}

TEST_F(GraPaletteTest, ADamagedPaletteFileIsNamedAndNothingIsDrawn) {
  WriteBytes(dir_ / "cat16.PAL", {'B', 'T', 'P', 'A', 'L'});
  const ToolRun run = RunTool({"to-png", "cat16.GRA"}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cat16.PAL is refused: not a palette file"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir_ / "cat16.png"));
}

TEST_F(GraPaletteTest, InfoPrintsThePaletteOfAPictureThatHasOne) {
  WriteBytes(dir_ / "dog16.GRA", EncodePicture(picture_));
  const ToolRun run = RunTool({"info", "cat16.GRA", "dog16.GRA"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("cat16.GRA: width=16 height=16 marker=0xFD segment=0x1000 offset=0x0040 "
                         "length=132 size=139 palette=000,00F,0F0,0FF,F00,F0F,6A3,FFF,777,00A,"
                         "0A0,0AA,A00,A0A,AA0,AAA valid\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dog16.GRA: width=16 height=16 marker=0xFD segment=0x1000 offset=0x0040 "
                         "length=132 size=139 valid\n"),
            std::string::npos)
      << run.out;
  const ToolRun json = RunTool({"info", "--json", "cat16.GRA"}, dir_.path());
  EXPECT_NE(json.out.find("\"palette\": [\"000\", \"00F\", \"0F0\", \"0FF\", \"F00\", \"F0F\", "
                          "\"6A3\", \"FFF\""),
            std::string::npos)
      << json.out;
}

}  // namespace
}  // namespace bittiler::gra::testing
