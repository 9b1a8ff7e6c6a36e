/*
 * Checks the conversions between the editor's pixel blocks and files: export as PNG or .GRA,
 * import of RGBA pixels, .GRA and palette files, and the making of drive file names. Colours makes
 * a picture of palette indices, BlockFromPixels packs it, and the result is decoded again or
 * compared with what EncodePictureFile writes. An import carries its refusal in the error text,
 * which the tests expect to be empty when the file is kept.
 */
#include "hosts/web/picture_transfer.h"

#include <gtest/gtest.h>

#include "formats/palette_file.h"
#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "formats/png_image.h"
#include "platform/display.h"

namespace bittiler {
namespace {

// Indices 0 to 15 run along each row and start one further on in the next, so neighbouring rows
// differ. At side 16, pixel 16 is the first of row 1 and gets (16 + 1) % 16 = 1.
std::vector<std::uint8_t> Colours(int side) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(side) * side);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint8_t>((i + i / side) % 16);
  return colours;
}

// The screen's colour of palette entry `index`: each 4-bit level of the green-red-blue word
// times 17.
std::array<std::uint8_t, 3> ScreenRgb(int index) {
  // Green sits in bits 8 to 11, red in bits 4 to 7 and blue in bits 0 to 3, while the result is
  // ordered red, green, blue. Times 17 spreads 0 to 15 evenly over 0 to 255.
  const std::uint16_t word = kDefaultPalette[index];
  return {static_cast<std::uint8_t>((word >> 4 & 15) * 17),
          static_cast<std::uint8_t>((word >> 8 & 15) * 17),
          static_cast<std::uint8_t>((word & 15) * 17)};
}

TEST(PictureTransfer, ExportedPngShowsThePictureInTheScreenColours) {
  for (const int side : {16, 32, 64}) {
    const auto colours = Colours(side);
    const auto png = ExportBlock("CAT16.png", BlockFromPixels(side, side, colours));
    PngRgba image;
    std::string error;
    ASSERT_TRUE(DecodePng(
        png, [](std::uint32_t, std::uint32_t) { return std::string(); }, image, error))
        << error;
    ASSERT_EQ(image.width, side);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const auto want = ScreenRgb(colours[i]);
      ASSERT_EQ((std::array<std::uint8_t, 3>{image.rgba[i * 4], image.rgba[i * 4 + 1],
                                             image.rgba[i * 4 + 2]}),
                want)
          << side << " pixel " << i;
    }
  }
}

TEST(PictureTransfer, AnExportedPngShowsThePicturesOwnPalette) {
  Palette palette = kDefaultPalette;
  palette[6] = 0x6A3;  // a brown: green 6, red 10, blue 3
  const std::vector<std::uint8_t> colours(16 * 16, 6);
  const auto block = BlockFromPixels(16, 16, colours);
  PngRgba image;
  std::string error;
  ASSERT_TRUE(DecodePng(
      ExportBlock("CAT16.png", block, palette),
      [](std::uint32_t, std::uint32_t) { return std::string(); }, image, error))
      << error;
  // The whole picture is colour 6, so one pixel is enough. Red 10 gives 170, or 0xAA, although the
  // word stores green first.
  EXPECT_EQ((std::array<std::uint8_t, 3>{image.rgba[0], image.rgba[1], image.rgba[2]}),
            (std::array<std::uint8_t, 3>{0xAA, 0x66, 0x33}));
  EXPECT_EQ(ExportBlock("CAT16.GRA", block, palette), EncodePictureFile(block))
      << "a .GRA holds no palette";
}

TEST(PictureTransfer, AnExportedGraIsTheFileASaveWouldWrite) {
  const auto block = BlockFromPixels(32, 32, Colours(32));
  EXPECT_EQ(ExportBlock("CAT32.GRA", block), EncodePictureFile(block));
  // ExportBlock has no error text: a name with an extension it does not write gives empty bytes.
  EXPECT_TRUE(ExportBlock("CAT32.txt", block).empty());
}

TEST(PictureTransfer, APaletteFileIsTakenOnlyWhole) {
  Palette palette = kDefaultPalette;
  palette[6] = 0x6A3;
  const auto file = EncodePaletteFile(palette);
  const ImportedPicture kept = ImportPalette("My Cat16.pal", file);
  EXPECT_EQ(kept.error, "");
  // The space goes and the extension is put in capitals, but the base name keeps its case.
  EXPECT_EQ(kept.name, "MyCat16.PAL");
  EXPECT_EQ(kept.bytes, file);
  const std::vector<std::uint8_t> cut(file.begin(), file.end() - 1);
  EXPECT_EQ(ImportPalette("CAT16.PAL", cut).error,
            "not a palette file: 55 bytes; a palette file is 56");
  EXPECT_TRUE(ImportPalette("CAT16.PAL", cut).bytes.empty());
}

TEST(PictureTransfer, RgbaBecomesTheFileASaveWouldWrite) {
  const int side = 32;
  auto colours = Colours(side);
  std::vector<std::uint8_t> rgba;
  for (const std::uint8_t colour : colours) {
    const auto rgb = ScreenRgb(colour);
    rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
  }
  // Transparent is colour 0 whatever its RGB; an off-palette colour takes the nearest entry.
  rgba[0 * 4 + 0] = 200, rgba[0 * 4 + 3] = 0;
  // The expected indices change along with the pixels, so the final comparison covers these two as
  // well.
  colours[0] = 0;
  // Entry 6 is (255, 255, 0) on the screen, close to this pixel's (250, 240, 10). An alpha of 128
  // still keeps the colour.
  rgba[1 * 4 + 0] = 250, rgba[1 * 4 + 1] = 240, rgba[1 * 4 + 2] = 10, rgba[1 * 4 + 3] = 128;
  colours[1] = 6;  // yellow, 0xFF0
  const ImportedPicture picture = ImportRgba("My Cat.png", side, side, rgba);
  EXPECT_EQ(picture.error, "");
  EXPECT_EQ(picture.name, "MyCat32.GRA");
  EXPECT_EQ(picture.bytes, EncodePictureFile(BlockFromPixels(side, side, colours)));
}

TEST(PictureTransfer, RefusesWhatTheEditorCouldNotLoad) {
  // The bytes fit 20 x 20 exactly, so the first import can fail only for its size. Told 16 x 16,
  // the second needs 1024 bytes and gets 1600.
  const std::vector<std::uint8_t> rgba(20 * 20 * 4);
  const ImportedPicture odd = ImportRgba("x.png", 20, 20, rgba);
  EXPECT_NE(odd.error.find("20x20"), std::string::npos);
  EXPECT_TRUE(odd.bytes.empty());
  EXPECT_NE(ImportRgba("x.png", 16, 16, rgba).error, "");  // bytes that are not 16x16 pixels

  const auto good = EncodePictureFile(BlockFromPixels(16, 16, Colours(16)));
  const ImportedPicture kept = ImportGra("CAT16.GRA", good);
  EXPECT_EQ(kept.error, "");
  EXPECT_EQ(kept.name, "CAT16.GRA");
  EXPECT_EQ(kept.bytes, good);
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_NE(ImportGra("CAT16.GRA", cut).error.find("not a picture file"), std::string::npos);
  EXPECT_NE(ImportGra("CAT16.GRA", {}).error, "");
}

TEST(PictureTransfer, DriveNamesAreOnesTheFileSelectorLists) {
  // The limit caps the base name alone and the suffix comes on top: "a very long name" loses its
  // spaces, keeps the six characters averyl and then takes 16.GRA. Folders and characters such as
  // the colon and asterisk are dropped, and a base with nothing left becomes PIC.
  const struct {
    const char* given;
    std::size_t limit;
    const char* suffix;
    const char* name;
  } cases[] = {
      {"cat16.GRA", 8, ".GRA", "cat16.GRA"},
      {"C:\\pics\\dog.gra", 8, ".GRA", "dog.GRA"},
      {"/home/me/a very long name.png", 6, "16.GRA", "averyl16.GRA"},
      {"..png", 6, "64.GRA", "PIC64.GRA"},
      {"\u732b.png", 6, "16.GRA", "PIC16.GRA"},
      {"x:y*z?.gra", 8, ".GRA", "xyz.GRA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DriveFileName(c.given, c.limit, c.suffix), c.name) << c.given;
  }
}

}  // namespace
}  // namespace bittiler
