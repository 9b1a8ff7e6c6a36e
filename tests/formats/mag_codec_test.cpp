/*
 * Checks the MAG encoder and decoder against each other and against one fixed file, kCheckerFile.
 * Round trips encode a picture, decode it and compare, while the fixed file catches a mistake that
 * both sides would share. Damaged input is made by copying a good file and changing or cutting its
 * bytes. Offsets into such a file count from the header, which follows the 0x1A that ends the
 * text, so tests have to find that position first.
 */
#include "formats/mag_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/built_in_pictures.h"
#include "support/codec_checks.h"

namespace bittiler {
namespace {

// A 16 x 16 checker of 4 x 4 squares in colours 0 and 15, entry i of the palette level i on all
// three channels, user "scout": the file as an independent decoder reads it.
const std::vector<std::uint8_t> kCheckerFile = {
    0x4d, 0x41, 0x4b, 0x49, 0x30, 0x32, 0x20, 0x20, 0x50, 0x43, 0x39, 0x38, 0x73, 0x63, 0x6f, 0x75,
    0x74, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x1a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0f, 0x00, 0x0f, 0x00, 0x50, 0x00,
    0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x33, 0x33, 0x33, 0x44, 0x44,
    0x44, 0x55, 0x55, 0x55, 0x66, 0x66, 0x66, 0x77, 0x77, 0x77, 0x88, 0x88, 0x88, 0x99, 0x99, 0x99,
    0xaa, 0xaa, 0xaa, 0xbb, 0xbb, 0xbb, 0xcc, 0xcc, 0xcc, 0xdd, 0xdd, 0xdd, 0xee, 0xee, 0xee, 0xff,
    0xff, 0xff, 0x70, 0xf0, 0xf0, 0xf0, 0x22, 0x44, 0x66, 0x41, 0x11, 0x41, 0x11, 0x81, 0x11, 0x81,
    0x11, 0x81, 0x11, 0x81, 0x11, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff};

// Byte 33 is the 0x1A and byte 34 the 0x00 that opens the header. Counted from here, the palette
// is at 32, flag A at 80, flag B at 84 and the pixel data at 100, and the file ends at 106.
constexpr std::size_t kCheckerHeaderAt = 34;

std::array<std::uint16_t, 16> GreyPalette() {
  std::array<std::uint16_t, 16> palette{};
  // One 4-bit level in each of three channels, so entry 5 is 0x555. The file stores the same level
  // as the byte 0x55 per channel.
  for (int i = 0; i < 16; ++i) palette[i] = static_cast<std::uint16_t>(i << 8 | i << 4 | i);
  return palette;
}

// Pixels go in line by line, left to right. The colour function is a plain pointer, so a lambda
// passed here cannot capture anything. The palette stays unset.
IndexedPicture Picture(int width, int height, std::uint8_t (*colour)(int x, int y)) {
  IndexedPicture picture{width, height, {}, std::nullopt};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(colour(x, y));
  }
  return picture;
}

IndexedPicture Noise(int width, int height, unsigned seed) {
  // A fixed seed gives the same picture on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  return testing::NoisePicture(width, height, random);
}

IndexedPicture Checker() {
  auto picture =
      Picture(16, 16, [](int x, int y) -> std::uint8_t { return (x / 4 + y / 4) % 2 ? 15 : 0; });
  picture.palette = GreyPalette();
  return picture;
}

// The picture repeated (or cut) to `side` x `side`.
IndexedPicture Tiled(const IndexedPicture& picture, int side) {
  IndexedPicture tiled{side, side, {}, picture.palette};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The remainders wrap the source: in a 16-wide picture, x 20 reads column 4. Width and
      // height must not be zero.
      tiled.pixels.push_back(
          picture.pixels[(y % picture.height) * picture.width + x % picture.width]);
    }
  }
  return tiled;
}

IndexedPicture Decoded(std::span<const std::uint8_t> file) {
  IndexedPicture picture;
  std::string error;
  // A failed expectation does not stop the test, so the caller goes on to compare whatever the
  // decoder left in the picture.
  EXPECT_TRUE(DecodeMag(file, picture, error)) << error;
  return picture;
}

// Low byte first. The top byte is widened before its shift, because a value of 0x80 or more
// shifted by 24 does not fit a signed int. The caller keeps at + 3 inside the file.
std::uint32_t LongAt(std::span<const std::uint8_t> file, std::size_t at) {
  return file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
         static_cast<std::uint32_t>(file[at + 3]) << 24;
}

void SetLong(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
  // The inverse of LongAt: 104 is written as 0x68, 0, 0, 0. The file must already reach at + 3,
  // since nothing is appended.
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void SetWord(std::vector<std::uint8_t>& file, std::size_t at, std::uint16_t value) {
  file[at] = static_cast<std::uint8_t>(value);
  file[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(MagReader, TheIndependentlyCheckedFileIsItsCheckerInGreys) {
  const IndexedPicture picture = Decoded(kCheckerFile);
  testing::ExpectSamePicture(picture, Checker());
  MagHeader header;
  std::string error;
  ASSERT_TRUE(ReadMagHeader(kCheckerFile, header, error)) << error;
  EXPECT_EQ(header.text.machine, "PC98");
  // The field's padding blanks are dropped on reading, so the name comes back without them.
  EXPECT_EQ(header.text.user, "scout");
  EXPECT_EQ(header.text.comment, "");
  EXPECT_EQ(header.header_at, kCheckerHeaderAt);
}

TEST(MagWriter, WritesTheCheckedFileByteForByte) {
  // The machine is left empty here while the expected file says PC98, so this also checks the
  // writer's default.
  EXPECT_EQ(EncodeMag(Checker(), {.machine = "", .user = "scout", .comment = ""}), kCheckerFile);
}

TEST(MagWriter, EveryProgramPictureReadsBackAtEachSize) {
  for (const auto& built_in : assets::BuiltInPictures()) {
    const IndexedPicture original = testing::ProgramPicture(std::string(built_in.name));
    for (const int side : {16, 32, 64}) {
      SCOPED_TRACE(std::string(built_in.name) + " at " + std::to_string(side));
      // Sides larger than the picture repeat it and smaller ones cut it.
      const IndexedPicture picture = Tiled(original, side);
      const auto mag = EncodeMag(picture);
      testing::ExpectSamePicture(Decoded(mag), picture);
    }
  }
}

TEST(MagWriter, PicturesOfEveryKindReadBack) {
  auto palette = GreyPalette();
  // Reversed so that the case with its own palette differs from a plain grey ramp, and losing the
  // palette or its order would show.
  std::reverse(palette.begin(), palette.end());
  const struct {
    const char* name;
    IndexedPicture picture;
  } cases[] = {
      {"flat", Picture(16, 16, [](int, int) -> std::uint8_t { return 9; })},
      {"noise 16", Noise(16, 16, 1)},
      {"noise 64", Noise(64, 64, 2)},
      {"noise 640x400", Noise(640, 400, 3)},
      {"gradient", Picture(64, 64, [](int x, int y) { return std::uint8_t((x + y) / 8 % 16); })},
      {"stripes far apart",
       Picture(64, 64, [](int x, int y) { return std::uint8_t(y % 16 == 0 ? x % 16 : 0); })},
      {"one pixel", Picture(1, 1, [](int, int) -> std::uint8_t { return 15; })},
      {"width off the byte grid", Noise(13, 7, 4)},
      {"one line", Noise(40, 1, 5)},
      {"own palette", {2, 2, {1, 2, 3, 4}, palette}},
  };
  // Each picture strains something different: noise offers little to copy, flat colour is nearly
  // all copies, and widths such as 13 or 1 leave part of the last stored byte group unused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectSamePicture(Decoded(EncodeMag(c.picture)), c.picture);
  }
}

// What every reader takes: nothing between the 0x1A and the header, which starts at an even
// offset, flag A of ceil(bits / 8) bytes, and flag A and flag B of even lengths.
TEST(MagWriter, LayoutSuitsEveryReader) {
  const struct {
    MagText text;
    IndexedPicture picture;
  } cases[] = {
      {{}, Noise(16, 16, 6)},
      {{.machine = "", .user = "a", .comment = "x"}, Noise(24, 3, 7)},
      {{.machine = "", .user = "eighteen bytes ...", .comment = "an even comment!"},
       Noise(64, 5, 8)},
      {{.machine = "", .user = "", .comment = "\x82\xa0\x82\xa2"}, Noise(8, 8, 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.user + "/" + c.text.comment);
    const auto file = EncodeMag(c.picture, c.text);
    // The first 0x1A is the terminator, because the writer refuses text that contains one.
    const std::size_t end_of_text = std::find(file.begin(), file.end(), 0x1A) - file.begin();
    const std::size_t header = end_of_text + 1;
    EXPECT_EQ(header % 2, 0u);
    // The text ends with the 0x1A, preceded by one padding byte when the comment's length is even.
    // A 1-byte comment puts the header at 32 + 1 + 1 = 34, a 16-byte one at 32 + 16 + 2 = 50.
    EXPECT_EQ(header, 32u + c.text.comment.size() + (c.text.comment.size() % 2 ? 1 : 2));
    // The user field fills bytes 12 to 31 and is padded with blanks to 20.
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 32),
              c.text.user + std::string(20 - c.text.user.size(), ' '));
    EXPECT_EQ(file[header], 0x00);
    const std::uint32_t flag_a = LongAt(file, header + 12), flag_b = LongAt(file, header + 16);
    const std::uint32_t flag_b_size = LongAt(file, header + 20);
    const std::uint32_t pixels = LongAt(file, header + 24), pixel_size = LongAt(file, header + 28);
    // Flag A has one bit for every 8 pixels of a line, with the width rounded up: 64 x 5 gives 8 *
    // 5 = 40 bits.
    const std::size_t bits = static_cast<std::size_t>(c.picture.width + 7) / 8 * c.picture.height;
    // 32 header bytes and 16 palette entries of 3 bytes.
    EXPECT_EQ(flag_a, 80u);
    // Rounded up to whole bytes, then to an even count: 40 bits are 5 bytes, stored as 6, while 9
    // bits are 2 bytes and stay 2.
    EXPECT_EQ(flag_b - flag_a, (bits + 7) / 8 + (bits + 7) / 8 % 2);
    EXPECT_EQ(flag_b_size % 2, 0u);
    EXPECT_EQ(pixels, flag_b + flag_b_size);
    // The pixel data ends exactly at the end of the file, with nothing after it.
    EXPECT_EQ(header + pixels + pixel_size, file.size());
    MagHeader read;
    std::string error;
    ASSERT_TRUE(ReadMagHeader(file, read, error)) << error;
    EXPECT_EQ(read.text.user, c.text.user);
    EXPECT_EQ(read.text.comment, c.text.comment);
  }
}

TEST(MagWriter, RefusesWhatAFileCannotHold) {
  IndexedPicture bad_colour = Noise(8, 8, 10);
  // Colours are 4 bits, so 15 is the highest that fits.
  bad_colour.pixels[5] = 16;
  IndexedPicture short_pixels = Noise(8, 8, 11);
  // Leaves 63 pixels for an 8 x 8 picture.
  short_pixels.pixels.pop_back();
  EXPECT_THROW(EncodeMag(bad_colour), std::invalid_argument);
  EXPECT_THROW(EncodeMag(short_pixels), std::invalid_argument);
  EXPECT_THROW(EncodeMag(IndexedPicture{}), std::invalid_argument);
  // One byte over the longest user name, which is 18 bytes.
  EXPECT_THROW(
      EncodeMag(Noise(8, 8, 12), {.machine = "", .user = std::string(19, 'u'), .comment = ""}),
      std::invalid_argument);
  // A 0x1A inside the comment would end the text early and readers would look for the header in
  // the wrong place.
  EXPECT_THROW(EncodeMag(Noise(8, 8, 12), {.machine = "", .user = "", .comment = "a\x1A"}),
               std::invalid_argument);
}

// Readers disagree on the lengths of the identification fields; the picture is found wherever
// the 0x1A puts the header, and at the first 0x00 after it.
TEST(MagReader, FindsTheHeaderWhereverTheTextEnds) {
  // Keeps the first `at` bytes, adds the text, then continues from the 0x1A. With 32 and no text
  // the 0x1A lands on byte 32 and the header on 33; with 12 the user field is gone and the header
  // is at 13.
  const auto with_text = [](std::size_t at, std::vector<std::uint8_t> text) {
    std::vector<std::uint8_t> file(kCheckerFile.begin(), kCheckerFile.begin() + at);
    file.insert(file.end(), text.begin(), text.end());
    file.insert(file.end(), kCheckerFile.begin() + kCheckerHeaderAt - 1, kCheckerFile.end());
    return file;
  };
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"a 19-byte user field", with_text(31, {})},
      {"no padding, the header at an odd offset", with_text(32, {})},
      {"a comment", with_text(32, {'P', 'i', 'c', '!'})},
      {"no user at all", with_text(12, {})},
      {"filler between the 0x1A and the header",
       [] {
         // Keeps everything up to and including the 0x1A, so the two filler bytes move the header
         // from 34 to 36. Neither is 0x00, which would be taken for the header.
         std::vector<std::uint8_t> file(kCheckerFile.begin(), kCheckerFile.begin() + 34);
         file.insert(file.end(), {0x20, 0x41});
         file.insert(file.end(), kCheckerFile.begin() + 34, kCheckerFile.end());
         return file;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectSamePicture(Decoded(c.file), Checker());
  }
}

// With 16 colours the stored lines run from x0 & ~7 to x1 | 7; the picture is x0 to x1.
TEST(MagReader, CutsThePictureToItsCorners) {
  // Stored 24 pixels wide, exactly what corners 3 and 18 imply: 3 & ~7 is 0 and 18 | 7 is 23. The
  // flags and pixel data therefore stay valid when only the corners change.
  const IndexedPicture wide = Noise(24, 6, 13);
  auto file = EncodeMag(wide);
  const std::size_t header = std::find(file.begin(), file.end(), 0x1A) - file.begin() + 1;
  SetWord(file, header + 4, 3);   // x0
  SetWord(file, header + 6, 40);  // y0: lines are not cut
  SetWord(file, header + 8, 18);  // x1
  SetWord(file, header + 10, 45);
  const IndexedPicture picture = Decoded(file);
  // 18 - 3 + 1 columns, and 45 - 40 + 1 lines.
  ASSERT_EQ(picture.width, 16);
  ASSERT_EQ(picture.height, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(picture.pixels[y * 16 + x], wide.pixels[y * 24 + x + 3]) << x << ", " << y;
    }
  }
}

TEST(MagReader, RefusesDamagedFilesWithTheReason) {
  const std::size_t h = kCheckerHeaderAt;
  const auto changed = [](auto change) { return testing::Changed(kCheckerFile, change); };
  const testing::DamagedFile cases[] = {
      {"another signature", changed([](auto& f) { f[5] = '3'; }), "does not begin with MAKI02"},
      {"no 0x1A", changed([](auto& f) { std::replace(f.begin(), f.end(), 0x1A, 0x20); }),
       "0x1A that ends the comment is never found"},
      {"cut in the palette", changed([](auto& f) { f.resize(h + 60); }), "runs past the end"},
      {"flag A past the end", changed([&](auto& f) { SetLong(f, h + 12, 104); }),
       "flag A runs past the end of the file"},
      {"flag B's size past the end", changed([&](auto& f) { SetLong(f, h + 20, 0x7FFFFFF0); }),
       "flag B's size runs past the end"},
      {"flag B's offset past the end", changed([&](auto& f) { SetLong(f, h + 16, 0xFFFFFFFF); }),
       "flag B's size runs past the end"},
      {"pixel size past the end", changed([&](auto& f) { SetLong(f, h + 28, 7); }),
       "pixel data's size runs past the end"},
      {"flag B runs out", changed([&](auto& f) { SetLong(f, h + 20, 10); }),
       "flag B runs out at line 9"},
      {"pixel data runs out", changed([&](auto& f) { SetLong(f, h + 28, 4); }),
       "pixel data runs out at line 4"},
      {"a copy from above the first line", changed([&](auto& f) { f[h + 84] = 0x42; }),
       "line 0 copies from outside the picture"},
      {"256 colours", changed([&](auto& f) { f[h + 3] = 0x80; }), "256-colour"},
      {"corners the wrong way round", changed([&](auto& f) {
         // x1 becomes 0 and x0 becomes 8, so the right edge lies left of the left edge.
         SetWord(f, h + 8, 0);
         f[h + 4] = 8;
       }),
       "wrong way round"},
      {"larger than the screen", changed([&](auto& f) { SetWord(f, h + 10, 400); }),
       "is 16x401 pixels"},
  };
  testing::ExpectEachRefused(DecodeMag, cases);
}

TEST(MagReader, RefusesEveryCutOfAFile) {
  const auto file = EncodeMag(Noise(32, 32, 14));
  // Runs from the empty file to one byte short of the whole, so the cut falls once at every
  // position in the text, header, palette, flags and pixel data.
  for (std::size_t length = 0; length < file.size(); ++length) {
    IndexedPicture picture;
    std::string error;
    EXPECT_FALSE(DecodeMag(std::span(file).first(length), picture, error)) << length;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace bittiler
