/*
 * Tests the Pi reader on streams written out bit by bit, and the writer by reading its files back.
 * PiFile builds a file with a known header around a given bit string, Decoded turns a file into a
 * picture, and ExpectReadsBack joins EncodePi to Decoded. The hand-made streams check the reader
 * without the writer, so a mistake shared by both can show there though the read-back tests pass.
 * Random pictures come from generators with fixed seeds, so a failure repeats on the next run.
 */
#include "formats/pi_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/built_in_pictures.h"
#include "support/codec_checks.h"

namespace bittiler {
namespace {

constexpr std::uint8_t kNoPalette = 0x80;

// A Pi file of `width` x `height` whose bit stream is `bits` ('0' and '1'; spaces are for the
// reader of the test), ended by 32 zero bits. Palette entry i is red i, green 15 - i, blue 5.
std::vector<std::uint8_t> PiFile(int width, int height, const std::string& bits,
                                 std::uint8_t mode = 0) {
  // The comment "hi" puts 0x1A at offset 4, the mode at 6, the planes at 9, the extension length
  // at 14 and the size at 16 to 19, high byte first. The palette then takes 20 to 67 and the
  // stream starts at 68, or at 20 when the palette is left out.
  std::vector<std::uint8_t> file = {'P', 'i', 'h', 'i', 0x1A, 0x00, mode, 0,
                                    0,   4,   'T', 'E', 'S',  'T',  0,    0};
  file.insert(file.end(),
              {static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height)});
  if (!(mode & kNoPalette)) {
    for (int i = 0; i < 16; ++i) {
      // A four-bit level times 0x11 fills both halves of the byte: 5 is stored as 0x55 and 15 as
      // 0xFF.
      file.insert(file.end(), {static_cast<std::uint8_t>(i * 0x11),
                               static_cast<std::uint8_t>((15 - i) * 0x11), 0x55});
    }
  }
  std::size_t used = 0;
  for (const char bit : bits + std::string(32, '0')) {
    if (bit == ' ') continue;
    // Bits fill each byte from the top, so a stream starting 01110101 begins with 0x75.
    if (used % 8 == 0) file.push_back(0);
    if (bit == '1') file.back() |= static_cast<std::uint8_t>(0x80 >> (used % 8));
    ++used;
  }
  return file;
}

IndexedPicture Decoded(const std::vector<std::uint8_t>& file) {
  IndexedPicture picture;
  std::string error;
  EXPECT_TRUE(DecodePi(file, picture, error)) << error;
  return picture;
}

// Each stream is worked out by hand from the codes: a colour is its rank in the table of the
// colour on its left, which starts left, left - 1, ... and moves a colour used to the front.
TEST(PiReader, HandMadeStreamsOfEveryCode) {
  // In the first case 011101 is rank 8 + 5 = 13 in the table of colour 0, and 0 - 13 wraps to 3;
  // 011110 is rank 14 in the table of 3, giving 5. These two put out no pixels themselves:
  // position 01 with length 11000, four pairs, copies them down as all eight pixels. In the fourth
  // case the 10 after the single 1 means 5, because 5 was the last colour used after 0.
  const struct {
    const char* name;
    int width, height;
    std::string bits;
    std::vector<std::uint8_t> pixels;
  } cases[] = {
      {"the first two colours fill the rows above; 01 copies one line up",
       4,
       2,
       "011101 011110  01 11000",
       {3, 5, 3, 5, 3, 5, 3, 5}},
      {"a position repeated starts literals: ranks 1x, 010xx and 011xxx; 00 two to the left "
       "after two equal pixels, 10 two lines up, 110 up and right",
       4,
       3,
       "10 10  01 0  01 011001 11 1 01000 10 0  00 0  10 0  110 0",
       {0, 0, 7, 6, 2, 2, 2, 2, 0, 0, 2, 0}},
      {"00 four to the left after two different pixels, a length of 2 (10 0), 111 up and left, "
       "ranks 00x and 011xxx in literals",
       4,
       2,
       "011111 011111  00 100  111 0  111 000 011110",
       {1, 2, 1, 2, 2, 1, 0, 3}},
      {"a colour used moves to the front of its table",
       6,
       1,
       "10 10  01 0  01 011011 01001 1 10 10",
       {0, 0, 5, 0, 5, 0}},
      {"a length of 8 + 5 pairs (1110 101)",
       2,
       14,
       "011100 011011  01 1110101  01 011000 10",
       {4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 4, 9, 1, 1}},
      {"a copy longer than the rest of the picture ends with it",
       4,
       1,
       "10 011111  01 11000",
       {0, 1, 0, 1}},
      {"an odd picture's last literal pair has one pixel",
       3,
       1,
       "10 10  01 0  01 011101 10",
       {0, 0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedPicture picture = Decoded(PiFile(c.width, c.height, c.bits));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.pixels, c.pixels);
  }
}

TEST(PiReader, ThePaletteIsRedGreenBlueOrTheDefault) {
  const IndexedPicture with = Decoded(PiFile(4, 1, "10 10 01 100"));
  ASSERT_TRUE(with.palette.has_value());
  for (int i = 0; i < 16; ++i) {
    // The word is green, red, blue, so entry 3 with green 12, red 3 and blue 5 is 0xC35.
    EXPECT_EQ((*with.palette)[i], (15 - i) << 8 | i << 4 | 5) << i;
  }
  EXPECT_FALSE(Decoded(PiFile(4, 1, "10 10 01 100", kNoPalette)).palette.has_value());
}

TEST(PiReader, RefusesDamagedFilesWithTheReason) {
  const auto good = PiFile(4, 2, "011101 011110 01 11000");
  const auto changed = [&](auto change) { return testing::Changed(good, change); };
  // The offsets are those PiFile lays out: 0x02 and 0x81 in bytes 16 and 17 give width 641, and
  // 0x40 in byte 14 claims an extension of 16384 bytes. Cutting to 20 + 48 + 1 leaves one byte of
  // stream, which ends inside the second colour, before any pixel is put out.
  const testing::DamagedFile cases[] = {
      {"another signature", changed([](auto& f) { f[1] = 'I'; }), "does not begin with Pi"},
      {"no 0x1A", changed([](auto& f) { f[4] = ' '; }), "0x1A that ends the comment"},
      {"no 0x00 after it", std::vector<std::uint8_t>{'P', 'i', 0x1A, 1, 2, 3}, "0x00 that ends"},
      {"cut in the header", changed([](auto& f) { f.resize(12); }), "header runs past the end"},
      {"256 colours", changed([](auto& f) { f[9] = 8; }), "256-colour"},
      {"3 planes", changed([](auto& f) { f[9] = 3; }), "has 3 planes"},
      {"an extension past the end", changed([](auto& f) { f[14] = 0x40; }),
       "extension runs past the end"},
      {"one pixel wide", changed([](auto& f) { f[17] = 1; }), "at least 2 pixels wide"},
      {"no lines", changed([](auto& f) { f[19] = 0; }), "at least 2 pixels wide and 1 high"},
      {"wider than the screen", changed([](auto& f) { f[16] = 2, f[17] = 0x81; }),
       "is 641x2 pixels"},
      {"cut in the palette", changed([](auto& f) { f.resize(40); }), "palette runs past the end"},
      {"the stream runs out", changed([](auto& f) { f.resize(20 + 48 + 1); }),
       "bit stream runs out at pixel 0"},
      {"a length longer than any picture", PiFile(4, 2, "10 10 01 " + std::string(31, '1') + "0"),
       "longer than any picture"},
  };
  testing::ExpectEachRefused(DecodePi, cases);
}

// Rectangles of colour over a flat ground, with a little noise: the copies and literals mixed.
IndexedPicture Blocks(int width, int height, std::mt19937& random) {
  IndexedPicture picture{width, height,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height,
                                                   static_cast<std::uint8_t>(random() & 15)),
                         std::nullopt};
  for (int n = random() % 8; n > 0; --n) {
    const int x0 = random() % width, y0 = random() % height;
    // The remainder is taken over the pixels from x0 to the edge, so the divisor is at least 1 and
    // x1 stays on the picture: at width 32 and x0 30, x1 is 30 or 31.
    const int x1 = x0 + random() % (width - x0), y1 = y0 + random() % (height - y0);
    const auto colour = static_cast<std::uint8_t>(random() & 15);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) picture.pixels[y * width + x] = colour;
    }
  }
  for (int n = random() % 6; n > 0; --n) {
    picture.pixels[random() % picture.pixels.size()] = static_cast<std::uint8_t>(random() & 15);
  }
  return picture;
}

void ExpectReadsBack(const IndexedPicture& picture) {
  testing::ExpectSamePicture(Decoded(EncodePi(picture, "test")), picture);
}

TEST(PiWriter, EveryProgramPictureReadsBack) {
  for (const auto& built_in : assets::BuiltInPictures()) {
    SCOPED_TRACE(std::string(built_in.name));
    ExpectReadsBack(testing::ProgramPicture(std::string(built_in.name)));
  }
}

TEST(PiWriter, ManyPicturesReadBack) {
  std::mt19937 random(28);
  std::array<std::uint16_t, 16> palette{};
  for (auto& entry : palette) entry = static_cast<std::uint16_t>(random() & 0xFFF);
  // Sizes with an odd number of pixels, 3x1, 3x5 and 7x3, end on half a pair, and 2x1 is a single
  // pair.
  const struct {
    int width, height;
  } sizes[] = {{2, 1},   {3, 1},   {2, 7},   {3, 5},  {7, 3},
               {16, 16}, {32, 32}, {64, 64}, {5, 64}, {640, 400}};
  for (const auto size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    ExpectReadsBack(testing::NoisePicture(size.width, size.height, random));
    for (int i = 0; i < 40; ++i) {
      IndexedPicture picture = Blocks(size.width, size.height, random);
      if (i % 2) picture.palette = palette;
      ExpectReadsBack(picture);
    }
  }
}

TEST(PiWriter, AFlatPictureIsAFewBytesOfStream) {
  const IndexedPicture flat{64, 64, std::vector<std::uint8_t>(64 * 64, 6), std::nullopt};
  const auto file = EncodePi(flat);
  PiHeader header;
  std::string error;
  ASSERT_TRUE(ReadPiHeader(file, header, error)) << error;
  // One copy of 2048 pairs can cover the picture: 8 bits for the two colours, 2 for the position
  // and 23 for the length make 33 bits, or 5 bytes, and the closing zeros add 4.
  EXPECT_LE(file.size() - header.stream_at, 12u);
  ExpectReadsBack(flat);
}

// A cut file is refused, except where only the end's zero bits are lost.
TEST(PiReader, ACutFileIsRefusedOrStillWhole) {
  std::mt19937 random(7);
  const IndexedPicture picture = Blocks(32, 32, random);
  const auto file = EncodePi(picture);
  for (std::size_t length = 0; length < file.size(); ++length) {
    IndexedPicture cut;
    std::string error;
    if (DecodePi(std::span(file).first(length), cut, error)) {
      EXPECT_EQ(cut.pixels, picture.pixels) << length;
      EXPECT_GE(length, file.size() - 4) << length;
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(PiWriter, RefusesWhatAFileCannotHold) {
  EXPECT_THROW(EncodePi({1, 4, {1, 2, 3, 4}, std::nullopt}), std::invalid_argument);
  EXPECT_THROW(EncodePi({2, 2, {1, 2, 3}, std::nullopt}), std::invalid_argument);
  EXPECT_THROW(EncodePi({2, 1, {1, 16}, std::nullopt}), std::invalid_argument);
  // 0x1A ends the comment in the file, so one inside the text would cut it short and shift the
  // header.
  EXPECT_THROW(EncodePi({2, 1, {1, 2}, std::nullopt}, "a\x1A"), std::invalid_argument);
}

}  // namespace
}  // namespace bittiler
