// bittiler-gra's MAG, Pi, slice and planar commands, run as a user would run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/mag_codec.h"
#include "formats/palette_file.h"
#include "formats/pi_codec.h"
#include "gra/conversion.h"
#include "platform/display.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

TEST(GraPc98, PicturesGoToMagAndPiAndBackByteForByteWithTheirSizesSaid) {
  TempDir dir;
  // These are the three sizes a .GRA picture may have.
  for (const int side : {16, 32, 64}) {
    WriteBytes(dir / ("P" + std::to_string(side) + ".GRA"), EncodePicture(AllColours(side)));
  }
  // The one word serves as the command's ending, the output directory and the file extension:
  // to-mag, mag/, .mag.
  for (const std::string format : {"mag", "pi"}) {
    SCOPED_TRACE(format);
    const ToolRun forth =
        RunTool({"to-" + format, "-d", format, "P16.GRA", "P32.GRA", "P64.GRA"}, dir.path());
    ASSERT_EQ(forth.status, 0) << forth.err;
    const auto lines = Lines(forth.out);
    // One line for each picture, in the order of the arguments.
    ASSERT_EQ(lines.size(), 3u) << forth.out;
    int i = 0;
    for (const int side : {16, 32, 64}) {
      const std::string name = "P" + std::to_string(side);
      const fs::path written = dir / format / (name + "." + format);
      // For example "P16.GRA: mag/P16.mag, N bytes as MAG, M as a .GRA". Both sizes are taken from
      // the files on disk, so the test does not depend on how well a codec packs.
      EXPECT_EQ(lines[i++], name + ".GRA: " + format + "/" + name + "." + format + ", " +
                                std::to_string(fs::file_size(written)) + " bytes as " +
                                (format == "mag" ? "MAG" : "Pi") + ", " +
                                std::to_string(fs::file_size(dir / (name + ".GRA"))) +
                                " as a .GRA");
    }
    // from-mag reads both formats, so it takes the .pi files as well. The separate back-
    // directories keep the original .GRA files from being overwritten before they are compared.
    const ToolRun back = RunTool({"from-mag", "-d", "back-" + format, format + "/P16." + format,
                                  format + "/P32." + format, format + "/P64." + format},
                                 dir.path());
    ASSERT_EQ(back.status, 0) << back.err;
    for (const int side : {16, 32, 64}) {
      const std::string name = "P" + std::to_string(side) + ".GRA";
      // Comparing whole files covers the header and the packed data as well as the pixels.
      EXPECT_EQ(ReadBytes(dir / ("back-" + format) / name), ReadBytes(dir / name)) << name;
    }
  }
}

// Entry i has green i, red 15 - i and blue 3, so entry 1 is 0x1E3. All sixteen words differ, so a
// swapped pair of entries or channels shows up.
std::array<std::uint16_t, 16> OwnPalette() {
  std::array<std::uint16_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = static_cast<std::uint16_t>(i << 8 | (15 - i) << 4 | 3);
  return palette;
}

// A file that does not decode is recorded as a failure with its reason, and Palette{} is returned
// so that the caller's own checks still run.
Palette PaletteFileAt(const fs::path& path) {
  std::string fault;
  const auto palette = DecodePaletteFile(ReadBytes(path), fault);
  EXPECT_TRUE(palette.has_value()) << path << ": " << fault;
  return palette.value_or(Palette{});
}

// A picture's own colours travel in the palette file beside its .GRA, as the editor keeps them.
TEST(GraPc98, PalettesTravelWithThePicturesBesideTheirGra) {
  TempDir dir;
  IndexedPicture picture = AllColours(32);
  picture.palette = OwnPalette();
  WriteBytes(dir / "own.mag", EncodeMag(picture));
  // This picture has no palette of its own, so converting it must also remove the old plain.PAL
  // written next.
  WriteBytes(dir / "plain.pi", EncodePi(AllColours(16)));
  WriteBytes(dir / "plain.PAL", EncodePaletteFile(OwnPalette()));  // left from an older picture
  const ToolRun back = RunTool({"from-mag", "own.mag", "plain.pi"}, dir.path());
  ASSERT_EQ(back.status, 0) << back.err;
  // own.PAL has appeared and plain.PAL is gone, both from one run: the palette file follows what
  // each picture holds.
  EXPECT_EQ(FilesIn(dir.path()),
            (std::vector<std::string>{"own.GRA", "own.PAL", "own.mag", "plain.GRA", "plain.pi"}));
  EXPECT_EQ(PaletteFileAt(dir / "own.PAL"), OwnPalette());

  // A .GRA carries no colours, so the palette in again.mag can only come from own.PAL beside it.
  const ToolRun forth = RunTool({"to-mag", "-o", "again.mag", "own.GRA"}, dir.path());
  ASSERT_EQ(forth.status, 0) << forth.err;
  IndexedPicture again;
  std::string error;
  ASSERT_TRUE(DecodeMag(ReadBytes(dir / "again.mag"), again, error)) << error;
  EXPECT_EQ(again.pixels, picture.pixels);
  // The palette is compared as an optional, so a MAG file decoded without one would fail here.
  EXPECT_EQ(again.palette, OwnPalette());

  const ToolRun sliced = RunTool({"slice", "own.mag", "-o", "t", "--size", "16"}, dir.path());
  ASSERT_EQ(sliced.status, 0) << sliced.err;
  // A 32 x 32 picture makes four tiles of 16, each a .GRA with its own .PAL.
  EXPECT_EQ(FilesIn(dir / "t").size(), 8u);
  EXPECT_EQ(PaletteFileAt(dir / "t/own_r01_c00.PAL"), OwnPalette());

  // The converter to Pi must refuse a damaged palette file, as drawing does; otherwise the picture
  // would quietly change its colours.
  WriteBytes(dir / "own.PAL", {'B', 'T', 'P', 'A', 'L'});
  const ToolRun damaged = RunTool({"to-pi", "own.GRA"}, dir.path());
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(Contains(damaged.err, "own.GRA: its palette file own.PAL is refused: "))
      << damaged.err;
  EXPECT_FALSE(fs::exists(dir / "own.pi"));
}

// A PNG's own colours, up to 16, become the tiles' palette in the order they first appear.
TEST(GraPc98, SliceGivesAPngsOwnColoursToItsTiles) {
  TempDir dir;
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 32 * 16; ++i) {
    // i counts pixels row by row, so i % 32 is the column; the right half starts at column 16.
    const bool right = i % 32 >= 16;
    rgba.insert(rgba.end(), {0x11, static_cast<std::uint8_t>(right ? 0x22 : 0x99), 0x33, 0xFF});
  }
  WriteBytes(dir / "two.png", MakePng(32, 16, rgba));
  // Both tiles are of one flat colour, which slice leaves out as blank unless it is told to keep
  // them.
  const ToolRun run =
      RunTool({"slice", "two.png", "-o", "t", "--size", "16", "--keep-blank"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The left tile holds the first pixel read, so its colour becomes index 0 and the right tile's
  // becomes index 1.
  EXPECT_EQ(ReadPicture(ReadBytes(dir / "t/two_r00_c00.GRA")).pixels,
            std::vector<std::uint8_t>(256, 0));
  EXPECT_EQ(ReadPicture(ReadBytes(dir / "t/two_r00_c01.GRA")).pixels,
            std::vector<std::uint8_t>(256, 1));
  // The palette belongs to the whole PNG: this tile uses only index 1, yet its file holds the left
  // tile's colour too.
  const Palette palette = PaletteFileAt(dir / "t/two_r00_c01.PAL");
  // Red 0x11, green 0x99 and blue 0x33 become levels 1, 9 and 3, written green first: 0x913.
  EXPECT_EQ(palette[0], 0x913);
  EXPECT_EQ(palette[1], 0x213);
}

TEST(GraPc98, InfoDescribesMagAndPiFilesAndNamesTheFault) {
  TempDir dir;
  WriteBytes(dir / "good.mag",
             EncodeMag(AllColours(32), {.machine = "", .user = "me", .comment = "cat"}));
  WriteBytes(dir / "good.pi", EncodePi(AllColours(16), "dog"));
  auto cut = EncodeMag(AllColours(16));
  // Losing three bytes leaves the header whole, so the file is still known as MAG while its pixel
  // data is too short for the size given.
  cut.resize(cut.size() - 3);
  WriteBytes(dir / "cut.mag", cut);
  const ToolRun run = RunTool({"info", "good.mag", "good.pi", "cut.mag"}, dir.path());
  // One bad file makes the whole run fail, though the good files are still described.
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  // rfind from position 0 can match only at the start, so this is a test of the line's beginning.
  // What lies between it and the size is left unchecked.
  EXPECT_EQ(lines[0].rfind("good.mag: format=\"MAG\" width=32 height=32 machine=\"PC98\" "
                           "user=\"me\" comment=\"cat\"",
                           0),
            0u)
      << lines[0];
  EXPECT_TRUE(
      lines[0].ends_with(" size=" + std::to_string(fs::file_size(dir / "good.mag")) + " valid"))
      << lines[0];
  EXPECT_EQ(lines[1].rfind("good.pi: format=\"Pi\" width=16 height=16 comment=\"dog\"", 0), 0u)
      << lines[1];
  EXPECT_TRUE(lines[1].ends_with(" valid")) << lines[1];
  EXPECT_TRUE(lines[2].ends_with("invalid: the pixel data's size runs past the end of the file"))
      << lines[2];

  const ToolRun json = RunTool({"info", "--json", "good.pi"}, dir.path());
  // Asked about a good file alone, info succeeds; the 1 above came from the cut file.
  EXPECT_EQ(json.status, 0);
  EXPECT_TRUE(Contains(json.out, "\"format\": \"Pi\", \"width\": 16, \"height\": 16")) << json.out;
  EXPECT_TRUE(Contains(json.out, "\"valid\": true, \"fault\": null")) << json.out;
}

TEST(GraPc98, FromMagTakesOnlyEditorSizesAndPointsToSlice) {
  TempDir dir;
  // One flat colour at the full screen size, so nothing but its size can be the reason for
  // refusal.
  IndexedPicture wide{640, 400, std::vector<std::uint8_t>(640 * 400, 3), std::nullopt};
  WriteBytes(dir / "screen.mag", EncodeMag(wide));
  // The bytes of a .GRA under a .mag name: the format is told from the content, not from the
  // extension.
  WriteBytes(dir / "fake.mag", EncodePicture(AllColours(16)));
  const ToolRun run = RunTool({"from-mag", "screen.mag", "fake.mag"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err,
                       "screen.mag: is 640x400 pixels; a picture is 16x16, 32x32 or "
                       "64x64 (slice cuts it into tiles)"))
      << run.err;
  // The second file is still looked at and reported after the first has been refused.
  EXPECT_TRUE(Contains(run.err, "fake.mag: not a MAG or Pi file")) << run.err;
  // Neither refusal leaves a .GRA or a palette file behind.
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"fake.mag", "screen.mag"}));
}

// A 640 x 400 picture of 16 x 16 tiles: a few drawn ones, their mirror images, blank ones.
struct TiledScreen {
  // One colour index a pixel, row by row.
  std::vector<std::uint8_t> colours;  // 640 x 400
  int distinct = 0;                   // tiles that are no flip of another and not blank
};

TiledScreen MakeTiledScreen() {
  // The seed is fixed and the standard defines this generator's sequence, so every run tests the
  // same screen.
  std::mt19937 random(640);
  std::vector<std::vector<std::uint8_t>> drawn(6);
  for (auto& tile : drawn) {
    for (int i = 0; i < 256; ++i) tile.push_back(static_cast<std::uint8_t>(random() & 15));
  }
  // Reads each output pixel from the mirrored place in the tile; with neither flag set it is a
  // plain copy.
  const auto flip = [](const std::vector<std::uint8_t>& tile, bool lr, bool tb) {
    std::vector<std::uint8_t> out(256);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x)
        out[y * 16 + x] = tile[(tb ? 15 - y : y) * 16 + (lr ? 15 - x : x)];
    }
    return out;
  };
  TiledScreen screen;
  screen.colours.assign(640 * 400, 0);
  // This count holds only while no drawn tile equals another or one of its flips, as 256 random
  // pixels in each make all but certain.
  screen.distinct = static_cast<int>(drawn.size());
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 40; ++column) {
      // 0 to 2 give a blank tile and 3 to 9 a drawn one.
      const unsigned pick = random() % 10;
      std::vector<std::uint8_t> tile;
      if (pick < 3) {
        // The blank colours are 0, 5 and 10, so a reader that took blank to mean colour 0 would be
        // caught.
        tile.assign(256, static_cast<std::uint8_t>(pick * 5));  // blank
      } else {
        // Odd picks mirror left to right, multiples of 3 top to bottom: 3 and 9 do both, 5 and 7
        // only the first, 6 only the second, 4 and 8 neither.
        tile = flip(drawn[random() % drawn.size()], pick % 2, pick % 3 == 0);
      }
      for (int y = 0; y < 16; ++y) {
        // Tile row 2, column 3, line y = 1 starts at (2 * 16 + 1) * 640 + 3 * 16 = 21168.
        std::copy_n(tile.begin() + y * 16, 16,
                    screen.colours.begin() + (row * 16 + y) * 640 + column * 16);
      }
    }
  }
  return screen;
}

TEST(GraPc98, SliceWithDedupeWritesEachDistinctTileOnceAndItsMapRebuildsThePicture) {
  TempDir dir;
  const TiledScreen screen = MakeTiledScreen();
  WriteBytes(dir / "screen.png",
             MakePng(640, 400, RgbaOf({640, 400, screen.colours, std::nullopt})));
  const ToolRun run =
      RunTool({"slice", "screen.png", "-o", "tiles", "--size", "16", "--dedupe"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto written = FilesIn(dir / "tiles");
  // Every drawn tile shows up somewhere in 1000 random picks, each under its own name once.
  EXPECT_EQ(static_cast<int>(written.size()), screen.distinct);

  // 0xFF is no colour index, so a tile that the map misses stays visible in the last comparison.
  std::vector<std::uint8_t> rebuilt(640 * 400, 0xFF);
  const auto lines = Lines(run.out);
  // 25 rows of 40 tiles, one line each, and then the summary.
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_TRUE(Contains(lines.back(), "screen.png: 40x25 tiles of 16: 6 written")) << lines.back();
  int flipped = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The digits stand at fixed places: in "screen_r07_c12" the row is characters 8 and 9 and the
    // column 12 and 13.
    const int row = std::stoi(line.substr(8, 2)), column = std::stoi(line.substr(12, 2));
    // The name is built again from the parsed numbers, which checks the zero padding that the
    // fixed positions depend on.
    ASSERT_EQ(line.substr(0, 14), "screen_r" + std::string(row < 10 ? "0" : "") +
                                      std::to_string(row) + "_c" + (column < 10 ? "0" : "") +
                                      std::to_string(column))
        << line;
    std::vector<std::uint8_t> tile;
    if (Contains(line, " blank, colour ")) {
      // The colour number is whatever follows the line's last space.
      tile.assign(256, static_cast<std::uint8_t>(std::stoi(line.substr(line.rfind(' ') + 1))));
    } else {
      const bool repeat = Contains(line, " repeats ");
      // A name with its .GRA is 18 characters. In a repeat, the tile's own 14 and the 9 of "
      // repeats " come first, so the file it refers to starts at 23.
      const std::string file = repeat ? line.substr(23, 18) : line.substr(0, 18);
      ASSERT_TRUE(repeat || line.ends_with(".GRA written")) << line;
      const IndexedPicture picture = ReadPicture(ReadBytes(dir / "tiles" / file));
      ASSERT_EQ(picture.width, 16);
      // "both ways" stands for the two flips together, so it sets both flags.
      const bool lr = Contains(line, "left-right") || Contains(line, "both ways");
      const bool tb = Contains(line, "top-bottom") || Contains(line, "both ways");
      flipped += lr || tb;
      // Mirroring twice gives the tile back, so the same index rule serves whichever of the two
      // tiles counts as the flipped one.
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          tile.push_back(picture.pixels[(tb ? 15 - y : y) * 16 + (lr ? 15 - x : x)]);
        }
      }
    }
    for (int y = 0; y < 16; ++y) {
      std::copy_n(tile.begin() + y * 16, 16, rebuilt.begin() + (row * 16 + y) * 640 + column * 16);
    }
  }
  // Guards the test itself: with no flipped repeat in the map, the mirroring would not have been
  // tried.
  EXPECT_GT(flipped, 0);
  EXPECT_EQ(rebuilt, screen.colours);
}

TEST(GraPc98, SliceFillsOutEdgesAndKeepsBlanksWhenAsked) {
  TempDir dir;
  // At 40 x 20 the tile grid is 3 columns by 2 rows, with the last column and the last row cut
  // short.
  IndexedPicture picture{40, 20, std::vector<std::uint8_t>(40 * 20, 5), std::nullopt};
  // One differing pixel keeps the top-left tile from counting as blank.
  picture.pixels[0] = 9;
  picture.pixels[40 * 20 - 1] = 7;  // in the bottom-right tile, which is cut by both edges
  WriteBytes(dir / "odd.mag", EncodeMag(picture));
  const ToolRun run = RunTool({"slice", "odd.mag", "-o", "t", "--size", "16"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The top middle tile is all colour 5, left out; the tiles cut by an edge are not blank.
  EXPECT_EQ(FilesIn(dir / "t"),
            (std::vector<std::string>{"odd_r00_c00.GRA", "odd_r00_c02.GRA", "odd_r01_c00.GRA",
                                      "odd_r01_c01.GRA", "odd_r01_c02.GRA"}));
  // A tile that is left out is still listed with its colour, so the picture can be rebuilt from
  // the output.
  EXPECT_TRUE(Contains(run.out, "odd_r00_c01 blank, colour 5\n")) << run.out;
  const IndexedPicture corner = ReadPicture(ReadBytes(dir / "t/odd_r01_c02.GRA"));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The corner tile starts at (32, 16), so only 8 x 4 of its pixels come from the picture, and
      // the picture's last pixel (39, 19) lands at (7, 3). The rest is filled with colour 0.
      const int expected = x < 8 && y < 4 ? (x == 7 && y == 3 ? 7 : 5) : 0;
      ASSERT_EQ(corner.pixels[y * 16 + x], expected) << x << ", " << y;
    }
  }
  IndexedPicture flat{32, 32, std::vector<std::uint8_t>(32 * 32, 4), std::nullopt};
  WriteBytes(dir / "flat.pi", EncodePi(flat));
  const ToolRun skipped = RunTool({"slice", "flat.pi", "-o", "f", "--size", "16"}, dir.path());
  // A picture made up wholly of blanks is a success that writes no tiles, not an error.
  ASSERT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_EQ(FilesIn(dir / "f"), std::vector<std::string>{});
  EXPECT_TRUE(Contains(skipped.out, "flat_r01_c01 blank, colour 4\n")) << skipped.out;
  const ToolRun kept =
      RunTool({"slice", "flat.pi", "-o", "f", "--size", "16", "--keep-blank"}, dir.path());
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(FilesIn(dir / "f").size(), 4u);
}

TEST(GraPc98, SliceRefusesMoreThanSixteenColoursWithTheCountOrMapsThemNearest) {
  TempDir dir;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const auto level = static_cast<std::uint8_t>((x / 2) * 17);  // 16 greys ...
      // 255 - level never equals level, since that would need a level of 7.5 steps of 17. The
      // lower 16 colours therefore all differ from the upper greys, 32 in all.
      const auto other = static_cast<std::uint8_t>(y < 16 ? level : 255 - level);
      rgba.insert(rgba.end(), {level, other, level, 0xFF});  // ... and 16 more below
    }
  }
  WriteBytes(dir / "many.png", MakePng(32, 32, rgba));
  const ToolRun refused = RunTool({"slice", "many.png", "-o", "t", "--size", "16"}, dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, "many.png: has 32 colours; a picture has at most 16"))
      << refused.err;
  // The colours are counted before anything is written, so not even the output directory is made.
  EXPECT_FALSE(fs::exists(dir / "t"));
  const ToolRun mapped =
      RunTool({"slice", "many.png", "-o", "t", "--size", "16", "--nearest"}, dir.path());
  EXPECT_EQ(mapped.status, 0) << mapped.err;
  EXPECT_TRUE(Contains(mapped.out, "many.png: 32 colours; ")) << mapped.out;
  // Four tiles and no .PAL beside them: colours mapped to the default palette need no palette
  // file.
  EXPECT_EQ(FilesIn(dir / "t").size(), 4u);
}

// The planes of a picture whose column x has colour x, worked out by hand.
TEST(GraPc98, PlanarBinIsThePlanesTheMaskAndThePaletteComputedByHand) {
  TempDir dir;
  IndexedPicture columns{16, 16, std::vector<std::uint8_t>(256), std::nullopt};
  // i % 16 is the column, because the picture is 16 wide.
  for (int i = 0; i < 256; ++i) columns.pixels[i] = static_cast<std::uint8_t>(i % 16);
  WriteBytes(dir / "columns.GRA", EncodePicture(columns));
  const ToolRun run =
      RunTool({"planar", "columns.GRA", "-o", "columns.bin", "--as", "bin", "--mask"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The expected order is blue, red, green, intensity, mask, and then the palette.
  std::vector<std::uint8_t> expected;
  // Colour bit 0 is blue: columns 1, 3, 5 ... (0x55 0x55); bit 1 red: 2, 3, 6, 7 ... (0x33);
  // bit 2 green: 4-7 and 12-15 (0x0F); bit 3 intensity: 8-15 (0x00 0xFF).
  for (const auto& line : {std::pair(0x55, 0x55), std::pair(0x33, 0x33), std::pair(0x0F, 0x0F),
                           std::pair(0x00, 0xFF), std::pair(0x80, 0x00)}) {
    // Each pair is one row of 16 pixels, the leftmost in the first byte's top bit, and all 16 rows
    // are alike. The last pair, 0x80 0x00, is the mask: its bit is set only at column 0, the one
    // column of colour 0.
    for (int y = 0; y < 16; ++y)
      expected.insert(expected.end(), {std::uint8_t(line.first), std::uint8_t(line.second)});
  }
  for (const std::uint16_t entry : kDefaultPalette) {
    // Each palette entry takes three bytes, green, red, blue, with one level of 0 to 15 in each.
    expected.insert(expected.end(), {std::uint8_t(entry >> 8), std::uint8_t((entry >> 4) & 15),
                                     std::uint8_t(entry & 15)});
  }
  EXPECT_EQ(ReadBytes(dir / "columns.bin"), expected);
}

// The C and assembler texts hold the same bytes as the raw output, under the output's name.
TEST(GraPc98, PlanarCAndAsmHoldTheBinBytesAndAMagPalette) {
  TempDir dir;
  IndexedPicture picture = AllColours(32);
  picture.palette = OwnPalette();
  WriteBytes(dir / "in.mag", EncodeMag(picture));
  // The word names both the layout asked for and the file's extension, so the three outputs lie
  // side by side.
  for (const std::string layout : {"bin", "c", "asm"}) {
    const ToolRun run =
        RunTool({"planar", "in.mag", "-o", "my-sprite." + layout, "--as", layout}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const auto bin = ReadBytes(dir / "my-sprite.bin");
  // Four planes of 32 rows at 4 bytes a row, then 16 palette entries of 3 bytes: 512 + 48 = 560.
  ASSERT_EQ(bin.size(), 4u * 4 * 32 + 48);
  EXPECT_EQ(bin[4 * 4 * 32 + 3], 1);   // entry 1: green 1,
  EXPECT_EQ(bin[4 * 4 * 32 + 4], 14);  // red 14,
  EXPECT_EQ(bin[4 * 4 * 32 + 5], 3);   // blue 3
  for (const std::string layout : {"c", "asm"}) {
    SCOPED_TRACE(layout);
    const auto bytes = ReadBytes(dir / ("my-sprite." + layout));
    const std::string text(bytes.begin(), bytes.end());
    // The names come from the output file my-sprite; its hyphen, which a C identifier cannot hold,
    // becomes an underscore.
    for (const char* name : {"my_sprite_blue", "my_sprite_red", "my_sprite_green",
                             "my_sprite_intensity", "my_sprite_palette"}) {
      EXPECT_TRUE(Contains(text, name)) << name;
    }
    // The mask is written only when --mask is given.
    EXPECT_FALSE(Contains(text, "my_sprite_mask"));
    // Every byte number in the arrays, in order, is the raw output.
    std::vector<std::uint8_t> numbers;
    std::istringstream lines(text);
    bool in_array = false;
    for (std::string line; std::getline(lines, line);) {
      if (layout == "c") {
        // A line with "[" opens an array and one with "}" closes it, so hex numbers outside the
        // arrays are not gathered.
        in_array = (in_array || Contains(line, "[")) && !Contains(line, "}");
        if (!in_array) continue;
        // The search resumes just after each "0x", so every number on the line is taken once.
        for (std::size_t at = line.find("0x"); at != std::string::npos;
             at = line.find("0x", at + 2)) {
          numbers.push_back(
              static_cast<std::uint8_t>(std::stoi(line.substr(at + 2, 2), nullptr, 16)));
        }
      } else if (const std::size_t db = line.find(" db "); db != std::string::npos) {
        std::istringstream values(line.substr(db + 4));
        for (std::string value; std::getline(values, value, ',');) {
          // A value is four characters, of which the middle two are the hex digits read below;
          // another width would shift them.
          ASSERT_EQ(value.size(), 4u) << line;
          numbers.push_back(static_cast<std::uint8_t>(std::stoi(value.substr(1, 2), nullptr, 16)));
        }
      }
    }
    // One comparison covers the values, the order of the planes and the palette at the end.
    EXPECT_EQ(numbers, bin);
  }
}

TEST(GraPc98, UsageErrorsOfTheNewCommands) {
  // In order: no size, a size that is not allowed, no output, two inputs for slice, no layout, an
  // unknown layout, no output, one output name for two pictures, and standard output for from-mag.
  const std::vector<std::vector<std::string>> cases = {
      {"slice", "a.png", "-o", "t"},      {"slice", "a.png", "-o", "t", "--size", "20"},
      {"slice", "a.png", "--size", "16"}, {"slice", "a.png", "b.png", "-o", "t", "--size", "16"},
      {"planar", "a.gra", "-o", "x.h"},   {"planar", "a.gra", "-o", "x.h", "--as", "pascal"},
      {"planar", "a.gra", "--as", "c"},   {"to-mag", "-o", "x.mag", "a.gra", "b.gra"},
      {"from-mag", "-o", "-", "a.mag"},
  };
  for (const auto& words : cases) {
    TempDir dir;
    // The directory is empty and none of the named inputs exist, so the usage error must come
    // before a file is opened.
    const ToolRun run = RunTool(words, dir.path());
    // 2 marks a wrong command line, as against 1 for a file that is refused.
    EXPECT_EQ(run.status, 2) << words[0] << " " << words.back();
    // The usage text must be that of the command given, not a general one.
    EXPECT_TRUE(Contains(run.err, "usage: bittiler-gra " + words[0])) << run.err;
    EXPECT_TRUE(FilesIn(dir.path()).empty());
  }
}

}  // namespace
}  // namespace bittiler::gra
