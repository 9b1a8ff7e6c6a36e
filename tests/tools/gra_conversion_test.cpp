/*
 * Checks the conversions in memory, without starting the tool. Picture bytes pass through
 * ReadPicture to an IndexedPicture, then through PictureToPng to PNG bytes, and PngToPicture leads
 * back; its second argument chooses whether stray colours are mapped to the nearest or refused.
 * Refusals arrive as GraError, and MessageOf turns them into text that can be compared. AllColours
 * supplies most of the pictures, and changed copies of their bytes or pixels supply most of the
 * bad input.
 */
#include "gra/conversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/picture_file.h"
#include "formats/picture_pixels.h"
#include "gra/error.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

using namespace testing;

// Runs the action and returns the text of the GraError it throws. Without a throw it returns a
// fixed text, so a refusal that fails to happen shows up as a readable mismatch. Exceptions of
// other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const GraError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(GraConversion, PicturesOfEachSizeSurviveAPngRoundTripByteForByte) {
  // A file is 7 header bytes, 4 for the two sides and half a byte per pixel: for side 16 that is 7
  // + 4 + 128 = 139.
  const struct {
    int side;
    std::size_t file_bytes;
  } sizes[] = {{16, 139}, {32, 523}, {64, 2059}};
  for (const auto& [side, file_bytes] : sizes) {
    SCOPED_TRACE(side);
    const IndexedPicture picture = AllColours(side);
    auto file = EncodePictureFile(BlockFromPixels(side, side, picture.pixels));
    file[1] = 0x34;  // a segment of some other program: the only field not kept
    // The low byte comes first, so bytes 0x34 and 0x12 stand for segment 0x1234.
    file[2] = 0x12;
    ASSERT_EQ(file.size(), file_bytes);

    // The scale has to be 1 here: at 3, a 16-wide picture would give a 48-wide PNG, which
    // PngToPicture refuses.
    const DecodedPicture back = PngToPicture(PictureToPng(ReadPicture(file), 1), false);
    EXPECT_EQ(back.moved, 0u);
    const auto again = EncodePicture(back.picture);
    // Equal sizes are asserted first, as the next lines index into the result.
    ASSERT_EQ(again.size(), file.size());
    EXPECT_EQ(again[1] | again[2] << 8, kPictureSegment);
    auto expected = file;
    // The new segment is copied into the expected bytes, so any other difference still fails.
    expected[1] = again[1], expected[2] = again[2];
    EXPECT_EQ(again, expected);
  }
}

TEST(GraConversion, PngPixelsAreExactlyThePaletteColoursScaledToSquares) {
  const IndexedPicture picture = AllColours(16);
  // Both ends of the allowed range, and an odd value between them.
  for (const int scale : {1, 3, 16}) {
    SCOPED_TRACE(scale);
    const auto decoded = ReadPngRgb(PictureToPng(picture, scale));
    ASSERT_EQ(decoded.width, 16 * scale);
    ASSERT_EQ(decoded.height, 16 * scale);
    // The PNG must be stored with a colour map, although the helper hands its pixels over as RGB.
    EXPECT_EQ(decoded.stored_format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP);
    for (int y = 0; y < decoded.height; ++y) {
      for (int x = 0; x < decoded.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * decoded.width + x) * 3;
        const Rgb expected =
            PaletteRgb(picture.pixels[static_cast<std::size_t>(y / scale) * 16 + x / scale]);
        // An ASSERT, so one wrong scale stops at the first pixel instead of printing up to 256 *
        // 256 = 65536 failures.
        ASSERT_EQ((Rgb{decoded.rgb[at], decoded.rgb[at + 1], decoded.rgb[at + 2]}), expected)
            << "pixel " << x << "," << y;
      }
    }
  }
  // The range of 1 to 16 is enforced by the function itself, not only when the command line is
  // parsed.
  EXPECT_THROW(PictureToPng(picture, 0), GraError);
  EXPECT_THROW(PictureToPng(picture, 17), GraError);
}

TEST(GraConversion, PngIsReadInAnyColourTypeTheToolCanNormalise) {
  const IndexedPicture picture = AllColours(32);
  for (const png_uint_32 format : {PNG_FORMAT_RGB, PNG_FORMAT_RGBA}) {
    SCOPED_TRACE(format);
    // The same RGBA pixels go in both times; only the format the PNG is stored in differs, and the
    // picture read back must not.
    const auto png = MakePng(32, 32, RgbaOf(picture), format);
    EXPECT_EQ(PngToPicture(png, false).picture.pixels, picture.pixels);
  }
}

TEST(GraConversion, FullyTransparentIsColourZeroAndOtherAlphaIsIgnored) {
  const IndexedPicture picture = AllColours(16);
  for (int x = 1; x <= 4; ++x) ASSERT_NE(picture.pixels[x], 0) << "the fixture must show a change";
  std::vector<std::uint8_t> rgba = RgbaOf(picture);
  // The changed pixels lie in the first row, so pixel x starts at byte x * 4 and its alpha is byte
  // 3 from there.
  rgba[1 * 4 + 3] = 0;                          // transparent
  // An alpha of 0 is looked at before the colour: this one would otherwise be a stray, yet the
  // read below succeeds with mapping off.
  rgba[2 * 4 + 0] = 0x12, rgba[2 * 4 + 3] = 0;  // transparent and off the palette
  rgba[3 * 4 + 3] = 1;                          // barely visible: keeps its colour
  rgba[4 * 4 + 3] = 0x80;
  const DecodedPicture read = PngToPicture(MakePng(16, 16, rgba), false);
  EXPECT_EQ(read.picture.pixels[1], 0);
  EXPECT_EQ(read.picture.pixels[2], 0);
  EXPECT_EQ(read.picture.pixels[3], picture.pixels[3]);
  EXPECT_EQ(read.picture.pixels[4], picture.pixels[4]);
  // Turning a transparent pixel into colour 0 does not count as a move.
  EXPECT_EQ(read.moved, 0u);
}

TEST(GraConversion, OffPaletteColourIsRefusedUnlessNearestCountsItsMove) {
  const IndexedPicture picture = AllColours(16);
  std::vector<std::uint8_t> rgba = RgbaOf(picture);
  const std::size_t a = 5 * 16 + 9, b = 15 * 16 + 15;                      // (9, 5) and (15, 15)
  rgba[a * 4 + 0] = 0xF0, rgba[a * 4 + 1] = 0xF0, rgba[a * 4 + 2] = 0xF0;  // near white
  rgba[b * 4 + 0] = 0x05, rgba[b * 4 + 1] = 0x05, rgba[b * 4 + 2] = 0xA0;  // near dark blue
  const auto png = MakePng(16, 16, rgba);

  // Only the first stray in row order is named; (15, 15) goes unmentioned.
  EXPECT_EQ(MessageOf([&] { PngToPicture(png, false); }),
            "pixel (9, 5) is #F0F0F0, a 17th colour; a picture has at most 16 (--nearest maps it)");
  const DecodedPicture nearest = PngToPicture(png, true);
  // Each of the two strays counts once, and they go to different entries, 7 and 9.
  EXPECT_EQ(nearest.moved, 2u);
  IndexedPicture expected = picture;
  expected.pixels[a] = 7;
  expected.pixels[b] = 9;
  EXPECT_EQ(nearest.picture.pixels, expected.pixels);
}

TEST(GraConversion, OnlySquarePngsOfTheEditorsSidesAreTaken) {
  // {16, 32} has two allowed sides but is not square, and {48, 48} is square but lies between the
  // allowed sides.
  const struct {
    int width, height;
  } refused[] = {{17, 16}, {16, 17}, {8, 8}, {128, 128}, {16, 32}, {48, 48}};
  for (const auto size : refused) {
    const auto png = MakePng(
        size.width, size.height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 4, 0xFF));
    EXPECT_EQ(MessageOf([&] { PngToPicture(png, false); }),
              "is " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                  " pixels; a picture is 16x16, 32x32 or 64x64");
  }
}

TEST(GraConversion, PictureFilesTheEditorWouldRefuseNameTheirFault) {
  const auto good = EncodePicture(AllColours(16));
  auto zero_width = good;
  // Bytes 7 and 8 are the first after the header and hold the block's width.
  zero_width[7] = zero_width[8] = 0;
  auto long_length = good;
  long_length[5] = 0xA3, long_length[6] = 0x0F;  // 4003: past the picture buffer
  // The order of checks shows in the last row: the file is still 139 bytes long, so it is also
  // shorter than a length of 4003, yet the buffer fault is the one to be reported.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PictureFault fault;
  } cases[] = {
      {"empty", {}, PictureFault::ShorterThanHeader},
      {"cut in the header", {good.begin(), good.begin() + 6}, PictureFault::ShorterThanHeader},
      {"cut in the block", {good.begin(), good.end() - 1}, PictureFault::ShorterThanLength},
      {"zero width", zero_width, PictureFault::EmptyBlock},
      {"length past the buffer", long_length, PictureFault::LengthBeyondBuffer},
  };
  for (const auto& c : cases) {
    // The wording is taken from DescribePictureFault, so this pins which fault is found and not
    // how it is phrased.
    EXPECT_EQ(MessageOf([&] { ReadPicture(c.bytes); }),
              std::string("not a valid picture file: ") + DescribePictureFault(c.fault))
        << c.name;
  }
}

TEST(GraConversion, PicturesOtherThanTheEditorsOwnSizesStillConvertToPng) {
  // A captured block of any size is a valid file; only PNG input is held to the editor's sides.
  IndexedPicture wide{40, 3, std::vector<std::uint8_t>(120), std::nullopt};
  // The values run from 0 to 15 and start again. As 40 is no multiple of 16, the second row starts
  // at colour 8, so rows that were mixed up would show.
  for (std::size_t i = 0; i < wide.pixels.size(); ++i)
    wide.pixels[i] = static_cast<std::uint8_t>(i % 16);
  const IndexedPicture read = ReadPicture(EncodePicture(wide));
  EXPECT_EQ(read.width, 40);
  EXPECT_EQ(read.height, 3);
  EXPECT_EQ(read.pixels, wide.pixels);
  EXPECT_EQ(ReadPngRgb(PictureToPng(read, 2)).width, 80);
}

}  // namespace
}  // namespace bittiler::gra
