// The built bittiler-gra run as a user would run it, in scratch folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/png_codec.h"
#include "gra/conversion.h"
#include "gra/label_font.h"
#include "gra/sheet.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The inputs come from EncodePicture, so they already carry the segment that the tool writes, and
// whole files can be compared without setting any field aside.
TEST(GraCli, PicturesOfEachSizeGoToPngAndBackUnchanged) {
  TempDir dir;
  std::vector<std::string> names;
  for (const int side : {16, 32, 64}) {
    // The capital extension matters: from-png names its outputs .GRA, and the last loop looks for
    // them under the names given here.
    names.push_back("P" + std::to_string(side) + ".GRA");
    WriteBytes(dir / names.back(), EncodePicture(AllColours(side)));
  }
  // The folder "png" does not exist yet, nor does "gra" below; the tool has to create what -d
  // names.
  std::vector<std::string> to_png = {"to-png", "-d", "png"};
  to_png.insert(to_png.end(), names.begin(), names.end());
  const ToolRun forth = RunTool(to_png, dir.path());
  ASSERT_EQ(forth.status, 0) << forth.err;
  EXPECT_EQ(forth.err, "");
  // Comparing the whole listing also shows that nothing else was left in the folder.
  EXPECT_EQ(FilesIn(dir / "png"), (std::vector<std::string>{"P16.png", "P32.png", "P64.png"}));

  const ToolRun back =
      RunTool({"from-png", "-d", "gra", "png/P16.png", "png/P32.png", "png/P64.png"}, dir.path());
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "");
  for (const std::string& name : names) {
    EXPECT_EQ(ReadBytes(dir / "gra" / name), ReadBytes(dir / name)) << name;
  }
}

TEST(GraCli, OutputsGoBesideTheInputsOrWhereOTells) {
  TempDir dir;
  fs::create_directory(dir / "art");
  const IndexedPicture picture = AllColours(16);
  WriteBytes(dir / "art/cat.gra", EncodePicture(picture));
  ASSERT_EQ(RunTool({"to-png", "--scale", "3", "art/cat.gra"}, dir.path()).status, 0);
  const auto decoded = ReadPngRgb(ReadBytes(dir / "art/cat.png"));
  // The index arithmetic below relies on a width of 48, which is 16 pixels times the scale of 3,
  // so a wrong width must stop the test here.
  ASSERT_EQ(decoded.width, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      // Three bytes per pixel, row after row: pixel (3, 1) starts at (1 * 48 + 3) * 3 = 153.
      const std::size_t at = (static_cast<std::size_t>(y) * 48 + x) * 3;
      // Whole-number division takes each 3 by 3 square back to its source pixel: (5, 4) in the PNG
      // belongs to (1, 1), which is entry 1 * 16 + 1 = 17.
      ASSERT_EQ((Rgb{decoded.rgb[at], decoded.rgb[at + 1], decoded.rgb[at + 2]}),
                PaletteRgb(picture.pixels[static_cast<std::size_t>(y / 3) * 16 + x / 3]));
    }
  }
  // Made from the same picture as cat.gra, so both conversions below can be checked against that
  // file.
  WriteBytes(dir / "art/dog.png", MakePng(16, 16, RgbaOf(picture)));
  ASSERT_EQ(RunTool({"from-png", "art/dog.png"}, dir.path()).status, 0);
  // A relative -o is taken from the folder the tool runs in, not from the input's folder, so
  // named.gra must be missing from the listing of "art".
  ASSERT_EQ(RunTool({"from-png", "art/dog.png", "-o", "named.gra"}, dir.path()).status, 0);
  EXPECT_EQ(FilesIn(dir / "art"),
            (std::vector<std::string>{"cat.gra", "cat.png", "dog.GRA", "dog.png"}));
  EXPECT_EQ(ReadBytes(dir / "art/dog.GRA"), ReadBytes(dir / "art/cat.gra"));
  EXPECT_EQ(ReadBytes(dir / "named.gra"), ReadBytes(dir / "art/cat.gra"));
}

TEST(GraCli, ABadInputIsReportedOnceSkippedAndTheRestStillConverted) {
  const auto good_gra = EncodePicture(AllColours(16));
  const auto good_png = MakePng(16, 16, RgbaOf(AllColours(16)));
  std::vector<std::uint8_t> off_palette = RgbaOf(AllColours(16));
  // Four bytes per pixel, so this is byte 4 * 50 = 200, the red value of that pixel.
  off_palette[4 * (3 * 16 + 2)] = 0x80;            // pixel (2, 3)
  std::vector<std::uint8_t> too_large = good_png;  // past the limit a drop on the editor keeps
  // One byte over the limit, filled with zeros. The front is still the good PNG, so the refusal
  // has to come from the size.
  too_large.resize(kLargestPngFile + 1);
  const struct {
    const char* name;
    const char* command;
    const char* bad_file;  // written unless `bad` is empty and `missing` is set
    std::vector<std::uint8_t> bad;
    // This flag alone decides whether the bad file gets written; an empty `bad` without it would
    // make an empty file.
    bool missing;
    const char* message;
  } cases[] = {
      {"truncated picture",
       "to-png",
       "BAD.GRA",
       {good_gra.begin(), good_gra.end() - 10},
       false,
       "not a valid picture file: shorter than its length field says"},
      {"missing picture", "to-png", "BAD.GRA", {}, true, "cannot read: no such file"},
      {"17x16 PNG", "from-png", "bad.png",
       MakePng(17, 16, std::vector<std::uint8_t>(17 * 16 * 4, 0xFF)), false,
       "is 17x16 pixels; a picture is 16x16, 32x32 or 64x64"},
      {"colour off the palette", "from-png", "bad.png", MakePng(16, 16, off_palette), false,
       "pixel (2, 3) is #"},
      {"not a PNG", "from-png", "bad.png", good_gra, false, "not a PNG file"},
      {"PNG over 1 MiB", "from-png", "bad.png", too_large, false,
       "larger than 1 MiB, too large for a picture"},
      {"missing PNG", "from-png", "bad.png", {}, true, "cannot read: no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the listing of "out" at the end shows this run's work alone.
    TempDir dir;
    const bool to_png = std::string(c.command) == "to-png";
    const std::string ext = to_png ? ".GRA" : ".png";
    const auto& good = to_png ? good_gra : good_png;
    WriteBytes(dir / ("ONE" + ext), good);
    WriteBytes(dir / ("TWO" + ext), good);
    if (!c.missing) WriteBytes(dir / c.bad_file, c.bad);
    // The bad file stands between two good ones: ONE shows that earlier output is kept, and TWO
    // that the run carries on after the failure.
    const ToolRun run =
        RunTool({c.command, "ONE" + ext, c.bad_file, "TWO" + ext, "-d", "out"}, dir.path());
    // Status 1 means that some input failed; 2 is kept for usage errors.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    // The message must start with the tool's name and then the file as it was typed, which tells
    // the user which of the three inputs failed.
    EXPECT_EQ(run.err.rfind(std::string("bittiler-gra: ") + c.bad_file + ": ", 0), 0u) << run.err;
    EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    const std::string out_ext = to_png ? ".png" : ".GRA";
    // The bad input must leave no output, not even a partial one.
    EXPECT_EQ(FilesIn(dir / "out"), (std::vector<std::string>{"ONE" + out_ext, "TWO" + out_ext}));
  }
}

TEST(GraCli, AnOutputNeverReplacesItsInputOrAnEarlierOutput) {
  TempDir dir;
  fs::create_directories(dir / "x");
  fs::create_directories(dir / "y");
  WriteBytes(dir / "x/a.gra", EncodePicture(AllColours(16)));
  WriteBytes(dir / "y/a.gra", EncodePicture(AllColours(32)));
  // Both inputs would become out/a.png, as only the file's own name is carried over to the -d
  // folder.
  const ToolRun same_name = RunTool({"to-png", "-d", "out", "x/a.gra", "y/a.gra"}, dir.path());
  EXPECT_EQ(same_name.status, 1);
  EXPECT_EQ(same_name.err,
            "bittiler-gra: y/a.gra: out/a.png was already written from an earlier input\n");
  // The first input is 16 wide and the second 32, so the width tells whose output survived.
  EXPECT_EQ(ReadPngRgb(ReadBytes(dir / "out/a.png")).width, 16);

  const auto png = MakePng(16, 16, RgbaOf(AllColours(16)));
  WriteBytes(dir / "odd.GRA", png);  // a PNG under a picture's name
  // The output name is the input name with its extension changed to .GRA, which here gives odd.GRA
  // again. The content is a good PNG, so only the clash of names can stop the conversion.
  const ToolRun onto_itself = RunTool({"from-png", "odd.GRA"}, dir.path());
  EXPECT_EQ(onto_itself.status, 1);
  EXPECT_EQ(onto_itself.err, "bittiler-gra: odd.GRA: the output would replace the input\n");
  EXPECT_EQ(ReadBytes(dir / "odd.GRA"), png);
}

TEST(GraCli, NearestMapsStrayColoursAndSaysHowMany) {
  TempDir dir;
  const IndexedPicture picture = AllColours(32);
  std::vector<std::uint8_t> rgba = RgbaOf(picture);
  IndexedPicture expected = picture;
  // A 17th colour, after a first row holding all 16, off the default palette even in 4096.
  for (const std::size_t i : {33u, 500u, 1000u}) {
    // Four bytes per pixel, so i * 4 is the pixel's red byte. In a 32-wide picture entry 33 is
    // pixel (1, 1), 500 is (20, 15) and 1000 is (8, 31).
    rgba[i * 4] = 0xF8, rgba[i * 4 + 1] = 0x30, rgba[i * 4 + 2] = 0x08;  // nearly red
    // Colour 2 is the nearest palette entry, so it is what --nearest has to store at these places.
    expected.pixels[i] = 2;
  }
  WriteBytes(dir / "stray.png", MakePng(32, 32, rgba));
  const ToolRun refused = RunTool({"from-png", "stray.png"}, dir.path());
  EXPECT_EQ(refused.status, 1);
  // Of the three stray pixels the message names the first in row order.
  EXPECT_TRUE(Contains(refused.err, "stray.png: pixel (1, 1) is #F83008, a 17th colour"))
      << refused.err;
  EXPECT_FALSE(fs::exists(dir / "stray.GRA"));

  const ToolRun mapped = RunTool({"from-png", "--nearest", "stray.png"}, dir.path());
  EXPECT_EQ(mapped.status, 0) << mapped.err;
  // The count is of pixels, not colours: three pixels share one stray colour and the answer is 3.
  // It goes to standard output because a mapped picture is a success.
  EXPECT_EQ(mapped.out, "stray.png: 3 pixels moved to the nearest colour\n");
  EXPECT_EQ(ReadBytes(dir / "stray.GRA"), EncodePicture(expected));
}

TEST(GraCli, UsageErrorsExitTwoWithAUsageLineAndWriteNothing) {
  // Each row breaks a rule of the command line itself, so the tool can refuse it before opening a
  // file.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", "A.GRA"},
      {"to-png"},
      {"to-png", "--scale", "0", "A.GRA"},
      {"to-png", "-o", "x.png", "A.GRA", "B.GRA"},
      {"from-png", "--bogus", "a.png"},
      {"sheet", "."},
      {"info", "-d", "out", "A.GRA"},
  };
  for (const auto& words : cases) {
    TempDir dir;
    // A.GRA and B.GRA are there in every case, so for the rows that name them a missing file
    // cannot be the cause of the failure.
    WriteBytes(dir / "A.GRA", EncodePicture(AllColours(16)));
    WriteBytes(dir / "B.GRA", EncodePicture(AllColours(16)));
    const ToolRun run = RunTool(words, dir.path());
    // The first row has no words, and reading words[0] of an empty vector would be undefined.
    const std::string shown = words.empty() ? "(nothing)" : words[0];
    EXPECT_EQ(run.status, 2) << shown;
    const auto lines = Lines(run.err);
    // An ASSERT, because the next lines index both entries: first the problem, then the usage
    // line.
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("bittiler-gra: ", 0), 0u) << run.err;
    EXPECT_EQ(lines[1].rfind("usage: bittiler-gra ", 0), 0u) << run.err;
    // The folder must hold just the two files it began with; even the row with -o x.png may add
    // nothing.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"A.GRA", "B.GRA"})) << shown;
  }
}

TEST(GraCli, HelpForTheToolAndEachCommandExitsZero) {
  TempDir dir;
  // The type is spelled out because a range-for cannot deduce it from nested braces. The temporary
  // vector lives until the loop ends, so the reference stays valid.
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"info", "--help"},
                                             {"to-png", "-h"},
                                             {"from-png", "--help"},
                                             {"sheet", "--help"}}) {
    const ToolRun run = RunTool(words, dir.path());
    EXPECT_EQ(run.status, 0) << words[0];
    // Help that was asked for goes to standard output, with standard error left empty.
    EXPECT_EQ(run.out.rfind("usage: bittiler-gra ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(GraCli, InfoDescribesEachFileAndFailsWhenAnyIsBad) {
  TempDir dir;
  const auto good = EncodePicture(AllColours(64));
  WriteBytes(dir / "GOOD.GRA", good);
  // 100 bytes hold the 7-byte header and the block's sides but not all of its pixels, so the width
  // and height can still be shown.
  WriteBytes(dir / "CUT.GRA", {good.begin(), good.begin() + 100});
  const ToolRun run = RunTool({"info", "GOOD.GRA", "NONE.GRA", "CUT.GRA"}, dir.path());
  EXPECT_EQ(run.status, 1);
  // A damaged file still gets its line on standard output, with the fault at the end, whereas a
  // file that cannot be read is only named on standard error. The good size adds up as 7 header
  // bytes plus a length of 2052, which is 4 for the sides and 64 * 64 / 2 = 2048 for the pixels.
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{
                "GOOD.GRA: width=64 height=64 marker=0xFD segment=0x1000 offset=0x0040 "
                "length=2052 size=2059 valid",
                "CUT.GRA: width=64 height=64 marker=0xFD segment=0x1000 offset=0x0040 "
                "length=2052 size=100 invalid: shorter than its length field says"}));
  EXPECT_EQ(run.err, "bittiler-gra: NONE.GRA: cannot read: no such file\n");

  const ToolRun json = RunTool({"info", "--json", "GOOD.GRA"}, dir.path());
  EXPECT_EQ(json.status, 0);
  // Even one file is wrapped in an array, and the values that the text line shows in hex are
  // decimal here: 0xFD is 253 and 0x1000 is 4096.
  EXPECT_EQ(json.out,
            "[\n {\"file\": \"GOOD.GRA\", \"width\": 64, \"height\": 64, \"marker\": 253, "
            "\"segment\": 4096, \"offset\": 64, \"length\": 2052, \"size\": 2059, \"valid\": true, "
            "\"fault\": null}\n]\n");
}

TEST(GraCli, SheetOfAFolderTakesItsPicturesByNameAndMarksTheBadOne) {
  TempDir dir;
  fs::create_directory(dir / "pics");
  WriteBytes(dir / "pics/B.GRA", EncodePicture(AllColours(32)));
  WriteBytes(dir / "pics/a.gra", EncodePicture(AllColours(16)));
  // Three bytes cannot fill the 7-byte header, so this file is to be reported and still given a
  // cell.
  WriteBytes(dir / "pics/C.GRA", {0xFD, 0x00, 0x10});
  // Another kind of file in the folder is passed over without a message; the exact error text
  // below would show one.
  WriteBytes(dir / "pics/notes.txt", {'h', 'i'});
  const ToolRun run = RunTool({"sheet", "pics", "-o", "sheet.png", "--columns", "2"}, dir.path());
  // The status is 1 for the bad picture although the sheet itself is written.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "bittiler-gra: pics/C.GRA: not a valid picture file: shorter than its 7-byte header\n");
  const auto sheet = ReadPngRgb(ReadBytes(dir / "sheet.png"));
  EXPECT_EQ(sheet.stored_format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
  // Names sort by their bytes: B.GRA, C.GRA, a.gra. Two columns, two rows; the cells are as wide
  // as the placeholder's note "invalid" (7 x 8 pixels) and tall enough for two label lines.
  const int cell_width = 56 + 8, cell_height = 4 + 32 + 3 + 16 + 2 + 16 + 4;
  // The cell is 64 by 77, and three pictures in two columns need two rows, so the sheet is 128 by
  // 154.
  EXPECT_EQ(sheet.width, 2 * cell_width);
  EXPECT_EQ(sheet.height, 2 * cell_height);
  // Gives the sheet's colour at (x, y) without a range check, so callers must stay inside the
  // sheet.
  const auto pixel = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * sheet.width + x) * 3;
    return Rgb{sheet.rgb[at], sheet.rgb[at + 1], sheet.rgb[at + 2]};
  };
  const IndexedPicture b = AllColours(32), a = AllColours(16);
  // Pictures are centred across the cell: 16 pixels in from its left edge for a 32-wide one, 24
  // for a 16-wide one.
  const int centred_32 = (cell_width - 32) / 2, centred_16 = (cell_width - 16) / 2;
  // Pixel (5, 7) of B.GRA lands at (16 + 5, 4 + 7) = (21, 11), below the cell's top margin of 4.
  EXPECT_EQ(pixel(centred_32 + 5, 4 + 7), PaletteRgb(b.pixels[7 * 32 + 5]));
  EXPECT_EQ(pixel(cell_width + centred_32, 4), (Rgb{0xFF, 0x55, 0x55}));  // C's placeholder
  // a.gra is 16 high in a 32-high picture area: it sits at the bottom.
  EXPECT_EQ(pixel(centred_16 + 3, cell_height + 4 + 16 + 2), PaletteRgb(a.pixels[2 * 16 + 3]));
  // Row 77 + 4 + 15 = 96 is the last one above a.gra, whose own pixels start at row 97, so the
  // background must show here.
  EXPECT_EQ(pixel(centred_16 + 3, cell_height + 4 + 15), (Rgb{0x33, 0x33, 0x33}));
}

TEST(GraCli, SheetLabelsAJapaneseNameInTheProgramsFont) {
  TempDir dir;
  // Written as UTF-8 bytes, three for each kana, so the name does not depend on how the compiler
  // reads the source.
  const std::string name = "\xE3\x81\xAD\xE3\x81\x93.gra";  // ねこ.gra
  WriteBytes(dir / name, EncodePicture(AllColours(16)));
  const ToolRun run = RunTool({"sheet", name, "-o", "sheet.png"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto sheet = ReadPngRgb(ReadBytes(dir / "sheet.png"));
  // Two full-width glyphs and four half-width ones: 64 pixels, where "??.gra" would be 48.
  const int width = 64 + 8, height = 4 + 16 + 3 + 16 + 4;
  // Both sizes are asserted because the loops below use them to index the sheet and the expected
  // image alike.
  ASSERT_EQ(sheet.width, width);
  ASSERT_EQ(sheet.height, height);
  // The expected label is drawn by the same DrawText on an empty background: 4 pixels from the
  // left, and at row 23, after the margin, the 16-high picture and a gap of 3.
  RgbImage label(width, height, kSheetBackground);
  DrawText(label, 4, 4 + 16 + 3, name, kLabelColour);
  int ink = 0;
  // Starting at row 23 leaves out the picture, which the expected image does not contain.
  for (int y = 4 + 16 + 3; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      const Rgb pixel{sheet.rgb[at], sheet.rgb[at + 1], sheet.rgb[at + 2]};
      EXPECT_EQ(pixel, label.At(x, y)) << x << "," << y;
      ink += pixel == kLabelColour;
    }
  }
  // Two blank labels would also match each other, so some pixels have to be in the label colour.
  EXPECT_GT(ink, 40);
}

TEST(GraCli, ProjectPicturesRoundTripThroughPng) {
  // The folder comes in as a macro from the build.
  const fs::path assets = BITTILER_PICTURE_DIR;
  std::vector<fs::path> pictures;
  std::error_code error;
  // The error-code forms do not throw on file system errors: a folder that cannot be opened just
  // ends the loop and leaves the list empty.
  for (fs::directory_iterator it(assets, error), end; !error && it != end; it.increment(error)) {
    std::string ext = it->path().extension().string();
    // The unsigned char parameter matters, since std::tolower is undefined for negative values,
    // which plain char may give for bytes above 0x7F.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".gra") pictures.push_back(it->path());
  }
  // With no pictures there is nothing to prove, so the test counts as skipped, not failed.
  if (pictures.empty()) GTEST_SKIP() << "no .GRA files in " << assets;
  TempDir dir;
  // Outputs go to the scratch folder; without -d they would land beside the project's own
  // pictures.
  std::vector<std::string> words = {"to-png", "-d", dir.path().string()};
  for (const auto& path : pictures) words.push_back(path.string());
  const ToolRun forth = RunTool(words, dir.path());
  ASSERT_EQ(forth.status, 0) << forth.err;
  words = {"from-png", "-d", (dir / "back").string()};
  // Each PNG is found by the picture's stem, so stems must differ: two pictures called cat would
  // both want cat.png, and the tool refuses the second.
  for (const auto& path : pictures)
    words.push_back((dir / (path.stem().string() + ".png")).string());
  const ToolRun back = RunTool(words, dir.path());
  ASSERT_EQ(back.status, 0) << back.err;
  for (const auto& path : pictures) {
    auto original = ReadBytes(path),
         again = ReadBytes(dir / "back" / (path.stem().string() + ".GRA"));
    // Bytes 1 and 2 are indexed below, so both files need at least three bytes.
    ASSERT_GE(original.size(), 3u);
    ASSERT_GE(again.size(), 3u);
    // These two bytes may differ in a project picture, because the tool writes its own segment.
    // Copying them over makes the comparison cover every other byte.
    original[1] = again[1], original[2] = again[2];  // the segment aside
    EXPECT_EQ(again, original) << path;
  }
}

}  // namespace
}  // namespace bittiler::gra
