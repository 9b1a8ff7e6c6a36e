/*
 * Runs the MAG and Pi formats through the shared PictureFormat interface, whose decode and encode
 * hand back a refusal text. Sound files are made by the encoders and some are then spoiled at
 * chosen bytes; the tests check that a refusal is set and whether the file counts as damaged.
 */
#include "formats/pc98_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/mag_codec.h"
#include "formats/pi_codec.h"

namespace bittiler {
namespace {

IndexedPicture Flat(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 3),
          std::nullopt};
}

// What the editor shows: a damaged file only as error 54, a sound one that is no picture it
// takes with its reason.
TEST(Pc98Formats, ARefusalSaysWhetherTheFileIsDamaged) {
  auto cut_mag = EncodeMag(Flat(16, 16));
  cut_mag.resize(cut_mag.size() - 1);
  auto colours_256 = EncodeMag(Flat(16, 16));
  // The text before the 0x1A has no fixed length, so the byte to change is found by counting on
  // from that mark.
  colours_256[std::find(colours_256.begin(), colours_256.end(), 0x1A) - colours_256.begin() + 4] =
      0x80;
  auto cut_pi = EncodePi(Flat(16, 16));
  // A Pi stream ends in 32 zero bits, so losing up to four bytes could go unnoticed; six cuts into
  // the codes themselves.
  cut_pi.resize(cut_pi.size() - 6);
  auto planes_8 = EncodePi(Flat(16, 16));
  planes_8[4 + 3] = 8;  // after "Pi", 0x1A and 0x00: mode, aspect n, m, planes
  const struct {
    const char* name;
    const PictureFormat& format;
    std::vector<std::uint8_t> bytes;
    bool damaged;
  } cases[] = {
      {"a cut MAG", kMagFormat, cut_mag, true},
      {"a 256-colour MAG", kMagFormat, colours_256, false},
      {"a MAG wider than the screen", kMagFormat, EncodeMag(Flat(648, 8)), false},
      {"a PNG named .mag", kMagFormat, {0x89, 'P', 'N', 'G'}, true},
      {"a cut Pi", kPiFormat, cut_pi, true},
      {"a 256-colour Pi", kPiFormat, planes_8, false},
      {"a Pi taller than the screen", kPiFormat, EncodePi(Flat(2, 401)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture decoded = c.format.decode(c.bytes, {});
    EXPECT_NE(decoded.refusal, "");
    EXPECT_EQ(decoded.damaged, c.damaged) << decoded.refusal;
  }
}

TEST(Pc98Formats, APictureKeepsItsPaletteAndTheWritersRefuseWhatTheyCannotHold) {
  IndexedPicture picture = Flat(32, 32);
  picture.palette = std::array<std::uint16_t, 16>{0x123, 0x456};
  for (const PictureFormat* format : {&kMagFormat, &kPiFormat}) {
    SCOPED_TRACE(format->name);
    const DecodedPicture decoded = format->decode(format->encode(picture).bytes, {});
    EXPECT_EQ(decoded.refusal, "");
    EXPECT_EQ(decoded.picture.palette, picture.palette);
    // A 16 x 16 picture needs 256 pixels, and this one has 255.
    EXPECT_NE(format->encode({16, 16, std::vector<std::uint8_t>(255, 1), std::nullopt}).refusal,
              "");
  }
  EXPECT_NE(kPiFormat.encode(Flat(1, 16)).refusal, "");
  IndexedPicture bright = Flat(8, 8);
  // Pixels are four-bit colour numbers, so 16 is the first that does not fit.
  bright.pixels[3] = 16;
  EXPECT_NE(kMagFormat.encode(bright).refusal, "");
}

}  // namespace
}  // namespace bittiler
