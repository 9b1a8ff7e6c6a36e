// A picture's own palette through the tool: every PNG it draws shows the palette file beside the
// picture, info names it, and from-png gathers a PNG's own colours into one.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/palette_file.h"
#include "gra_test_support.h"

namespace bittiler::gra::testing {
namespace {

// A palette word holds green, red and blue from the top, four bits each: 0x6A3 is green 6, red 10,
// blue 3. Each level times 17 gives the 8-bit value, hence AA 66 33 in RGB order.
constexpr std::uint16_t kBrown = 0x6A3;
constexpr Rgb kBrownRgb{0xAA, 0x66, 0x33};

// Only entry 6 differs from the default palette, so a drawing that ignored the palette file would
// be wrong at the pixels of colour 6 and nowhere else.
Palette BrownPalette() {
  Palette palette = kDefaultPalette;
  palette[6] = kBrown;
  return palette;
}

// Every pixel of a decoded PNG (the picture, or copies of it side by side) against the
// picture's colours in `palette`.
void ExpectShows(const DecodedPng& png, const IndexedPicture& picture, const Palette& palette,
                 int scale) {
  // A width of 0 would pass the remainder check and leave the loops nothing to compare. These
  // asserts leave only this helper; the calling test runs on with the failure recorded.
  ASSERT_GT(png.width, 0);
  ASSERT_EQ(png.width % (picture.width * scale), 0);
  ASSERT_EQ(png.height % (picture.height * scale), 0);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      // The scale is divided out before the wrap to the picture's size: at scale 2 with a picture
      // 16 wide, x = 35 becomes 17, then column 1 of the second copy.
      const Rgb want = PaletteWordRgb(palette[picture.pixels[static_cast<std::size_t>(
          (y / scale % picture.height) * picture.width + x / scale % picture.width)]]);
      // Three bytes a pixel, with no padding between rows.
      const std::uint8_t* got = &png.rgb[(static_cast<std::size_t>(y) * png.width + x) * 3];
      ASSERT_EQ((Rgb{got[0], got[1], got[2]}), want) << x << "," << y;
    }
  }
}

// GoogleTest builds a new fixture for each test, so a test may overwrite or add files without
// disturbing the others. The picture and its palette file share the stem cat16, which is how the
// tool pairs them.
class GraPaletteTest : public ::testing::Test {
 protected:
  GraPaletteTest() {
    // Both members are declared below but are initialised before this body runs, so the directory
    // and the picture are ready here.
    WriteBytes(dir_ / "cat16.GRA", EncodePicture(picture_));
    WriteBytes(dir_ / "cat16.PAL", EncodePaletteFile(BrownPalette()));
  }
  IndexedPicture picture_ = AllColours(16);
  TempDir dir_;
};

TEST_F(GraPaletteTest, EveryPngTheToolDrawsIsInThePicturesPalette) {
  ASSERT_EQ(RunTool({"to-png", "cat16.GRA"}, dir_.path()).status, 0);
  const DecodedPng png = ReadPngRgb(ReadBytes(dir_ / "cat16.png"));
  // The pixels come back expanded to RGB, so only the stored format can tell whether the file
  // itself holds indices and a colour map.
  EXPECT_EQ(png.stored_format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP) << "indexed";
  ExpectShows(png, picture_, BrownPalette(), 1);
  // The position of the first pixel of colour 6. The picture must contain that colour, or the
  // reads below would run past the pixels.
  const std::size_t brown_pixel =
      std::find(picture_.pixels.begin(), picture_.pixels.end(), 6) - picture_.pixels.begin();
  // ExpectShows converts its expected colours with PaletteWordRgb. This check against literal RGB
  // values would catch swapped channels in that conversion.
  EXPECT_EQ(
      (Rgb{png.rgb[brown_pixel * 3], png.rgb[brown_pixel * 3 + 1], png.rgb[brown_pixel * 3 + 2]}),
      kBrownRgb);

  // The wrap in ExpectShows holds every repeat against the same 16 x 16 picture.
  ASSERT_EQ(RunTool({"tile", "cat16.GRA", "-o", "tile.png", "--repeat", "2x2"}, dir_.path()).status,
            0);
  ExpectShows(ReadPngRgb(ReadBytes(dir_ / "tile.png")), picture_, BrownPalette(), 1);
  // A 32-pixel thumbnail of a 16-pixel picture doubles each pixel, hence scale 2 in the check.
  ASSERT_EQ(RunTool({"thumbnail", "-s", "32", "cat16.GRA", "thumb.png"}, dir_.path()).status, 0);
  ExpectShows(ReadPngRgb(ReadBytes(dir_ / "thumb.png")), picture_, BrownPalette(), 2);
  // The sheet draws the picture somewhere among its labels: the brown must be there, and the
  // default yellow of entry 6 nowhere.
  ASSERT_EQ(RunTool({"sheet", "-o", "sheet.png", "cat16.GRA"}, dir_.path()).status, 0);
  const DecodedPng sheet = ReadPngRgb(ReadBytes(dir_ / "sheet.png"));
  int brown = 0, yellow = 0;
  // The step is one RGB triplet, and the bound i + 2 keeps all three reads inside the buffer.
  for (std::size_t i = 0; i + 2 < sheet.rgb.size(); i += 3) {
    const Rgb colour{sheet.rgb[i], sheet.rgb[i + 1], sheet.rgb[i + 2]};
    brown += colour == kBrownRgb;
    // A sheet drawn from the default palette would show this colour wherever the picture has index
    // 6.
    yellow += colour == PaletteWordRgb(kDefaultPalette[6]);
  }
  EXPECT_GT(brown, 0);
  EXPECT_EQ(yellow, 0);
}

TEST_F(GraPaletteTest, ADamagedPaletteFileIsNamedAndNothingIsDrawn) {
  // Five letters and nothing after them replace the fixture's good palette file.
  WriteBytes(dir_ / "cat16.PAL", {'B', 'T', 'P', 'A', 'L'});
  const ToolRun run = RunTool({"to-png", "cat16.GRA"}, dir_.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cat16.PAL is refused: not a palette file"), std::string::npos) << run.err;
  // A damaged palette must stop the command before it writes, not make it fall back to the default
  // colours.
  EXPECT_FALSE(fs::exists(dir_ / "cat16.png"));
}

TEST_F(GraPaletteTest, InfoPrintsThePaletteOfAPictureThatHasOne) {
  // The same picture bytes without a palette file beside them, so the two info lines can differ
  // only in name and palette field.
  WriteBytes(dir_ / "dog16.GRA", EncodePicture(picture_));
  const ToolRun run = RunTool({"info", "cat16.GRA", "dog16.GRA"}, dir_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // Each entry is printed as its three hex digits, green, red, blue; the 6A3 in seventh place is
  // entry 6.
  EXPECT_NE(run.out.find("cat16.GRA: width=16 height=16 marker=0xFD segment=0x1000 offset=0x0040 "
                         "length=132 size=139 palette=000,00F,0F0,0FF,F00,F0F,6A3,FFF,777,00A,"
                         "0A0,0AA,A00,A0A,AA0,AAA valid\n"),
            std::string::npos)
      << run.out;
  // Without a palette file the field is left out altogether: the line goes from size straight to
  // valid.
  EXPECT_NE(run.out.find("dog16.GRA: width=16 height=16 marker=0xFD segment=0x1000 offset=0x0040 "
                         "length=132 size=139 valid\n"),
            std::string::npos)
      << run.out;
  const ToolRun json = RunTool({"info", "--json", "cat16.GRA"}, dir_.path());
  // The text compared runs to entry 7, far enough to take in the changed entry 6.
  EXPECT_NE(json.out.find("\"palette\": [\"000\", \"00F\", \"0F0\", \"0FF\", \"F00\", \"F0F\", "
                          "\"6A3\", \"FFF\""),
            std::string::npos)
      << json.out;
}

// A photo crop: 16 blocks of a colour off the default palette, each pixel a little off its
// block's colour, as a photo's pixels are; taken to 4096 colours the blocks are 16 colours.
struct PhotoCrop {
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint16_t> words;  // each pixel's colour rounded to the machine's 4096
};

// The crop is 32 x 32 pixels in a 4 x 4 grid of blocks, each block 8 x 8.
PhotoCrop MakePhotoCrop() {
  PhotoCrop crop;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The block number, 0 to 15: pixel (9, 17) is in block 1 + 2 * 4 = 9.
      const int k = x / 8 + y / 8 * 4;
      // Red is the block number itself, so no two blocks can share a colour. Block 9 has red 9,
      // green 47 % 16 = 15 and blue 106 % 16 = 10.
      const int levels[3] = {k, (k * 5 + 2) % 16, (k * 11 + 7) % 16};  // red, green, blue
      // The shift runs from -4 to 4. Levels are 17 apart, so a shifted value is still nearest to
      // its own level.
      const int jitter = (x * 3 + y) % 9 - 4;
      for (const int level : levels) {
        crop.rgba.push_back(static_cast<std::uint8_t>(std::clamp(level * 17 + jitter, 0, 255)));
      }
      crop.rgba.push_back(0xFF);
      // Block 9 gives the word 0xF9A: green 15, red 9, blue 10.
      crop.words.push_back(static_cast<std::uint16_t>(levels[1] << 8 | levels[0] << 4 | levels[2]));
    }
  }
  return crop;
}

TEST(GraFromPng, APhotoCropTakesItsOwnPaletteOnTheMachinesColours) {
  TempDir dir;
  const PhotoCrop crop = MakePhotoCrop();
  WriteBytes(dir / "crop.png", MakePng(32, 32, crop.rgba));
  const ToolRun run = RunTool({"from-png", "crop.png"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  std::string fault;
  const auto palette = DecodePaletteFile(ReadBytes(dir / "crop.PAL"), fault);
  ASSERT_TRUE(palette) << fault;
  const IndexedPicture picture = ReadPicture(ReadBytes(dir / "crop.GRA"));
  ASSERT_EQ(picture.pixels.size(), crop.words.size());
  for (std::size_t i = 0; i < crop.words.size(); ++i) {
    // Compared through the palette, so the order in which the tool numbers the colours does not
    // matter here.
    ASSERT_EQ((*palette)[picture.pixels[i]], crop.words[i]) << "pixel " << i;
  }

  // Drawn again, it is the machine's colours; taken back, the same picture and palette file.
  ASSERT_EQ(RunTool({"to-png", "crop.GRA", "-o", "back.png"}, dir.path()).status, 0);
  const DecodedPng back = ReadPngRgb(ReadBytes(dir / "back.png"));
  ASSERT_EQ(back.rgb.size(), crop.words.size() * 3);
  for (std::size_t i = 0; i < crop.words.size(); ++i) {
    const Rgb want = PaletteWordRgb(crop.words[i]);
    ASSERT_EQ((Rgb{back.rgb[i * 3], back.rgb[i * 3 + 1], back.rgb[i * 3 + 2]}), want) << i;
  }
  ASSERT_EQ(RunTool({"from-png", "back.png"}, dir.path()).status, 0);
  // Equal bytes also mean that the colours were numbered in the same order both times.
  EXPECT_EQ(ReadBytes(dir / "back.GRA"), ReadBytes(dir / "crop.GRA"));
  EXPECT_EQ(ReadBytes(dir / "back.PAL"), ReadBytes(dir / "crop.PAL"));
}

TEST(GraFromPng, DefaultColoursAndNearestWriteNoPaletteFileAndClearAnOldOne) {
  const PhotoCrop crop = MakePhotoCrop();
  std::vector<std::uint8_t> nearest_pixels;
  for (std::size_t i = 0; i < crop.words.size(); ++i) {
    const std::uint8_t* p = &crop.rgba[i * 4];
    // Worked out from the shifted pixels, as the tool sees them, and not from the rounded words.
    nearest_pixels.push_back(static_cast<std::uint8_t>(NearestColour(Rgb{p[0], p[1], p[2]})));
  }
  const IndexedPicture defaults = AllColours(32);
  const struct {
    const char* name;
    std::vector<std::uint8_t> rgba;
    std::vector<std::string> arguments;
    std::vector<std::uint8_t> pixels;
  } cases[] = {
      {"default colours", RgbaOf(defaults), {"from-png", "in.png"}, defaults.pixels},
      {"--nearest", crop.rgba, {"from-png", "--nearest", "in.png"}, nearest_pixels},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "in.png", MakePng(32, 32, c.rgba));
    WriteBytes(dir / "in.PAL", EncodePaletteFile(BrownPalette()));  // from an older picture
    const ToolRun run = RunTool(c.arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // An in.PAL left behind would give the new picture the brown palette whenever it was drawn.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"in.GRA", "in.png"}));
    EXPECT_EQ(ReadPicture(ReadBytes(dir / "in.GRA")).pixels, c.pixels);
  }
}

TEST(GraFromPng, ASeventeenthColourOrAPaletteForStandardOutputIsRefused) {
  const PhotoCrop crop = MakePhotoCrop();
  std::vector<std::uint8_t> seventeen = crop.rgba;
  // Row 24 is the first to reach the last four blocks, so all 16 colours are known before row 25
  // brings another.
  const std::size_t at = 25 * 32 + 5;  // (5, 25), after a row of all 16 blocks
  // These round to level 4 in each channel, the word 0x444, which no block has: the block with red
  // 4 has green 6. The message still quotes the pixel's own #404142.
  seventeen[at * 4] = 0x40, seventeen[at * 4 + 1] = 0x41, seventeen[at * 4 + 2] = 0x42;
  const struct {
    const char* name;
    std::vector<std::uint8_t> rgba;
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {"17 colours",
       seventeen,
       {"from-png", "in.png"},
       "bittiler-gra: in.png: pixel (5, 25) is #404142, a 17th colour; a picture has at most 16 "
       "(--nearest maps it)\n"},
      {"standard output",
       crop.rgba,
       {"from-png", "-o", "-", "in.png"},
       "bittiler-gra: in.png: its colours need a palette file, which standard output cannot "
       "carry (--nearest maps them to the default palette)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "in.png", MakePng(32, 32, c.rgba));
    const ToolRun run = RunTool(c.arguments, dir.path());
    EXPECT_EQ(run.status, 1);
    // The whole error text is compared, so an extra line would fail too.
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"in.png"});
  }
}

}  // namespace
}  // namespace bittiler::gra::testing
