// The format table and its codecs: every row found by its extensions, every codec giving back
// what it wrote, refusals in words (a size refused before the pixels are inflated), and the
// editor's reader and writer choosing the codec by the file's name.
#include "formats/picture_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <vector>

#include "formats/picture_file.h"
#include "formats/png_image.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

IndexedPicture Scrambled(int width, int height, int seed) {
  IndexedPicture picture{width, height, {}, std::nullopt};
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.push_back(static_cast<std::uint8_t>((i * 7 + seed + i / width) & 15));
  }
  return picture;
}

std::string Describe(const IndexedPicture& picture) {
  return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

TEST(PictureFormats, EveryRowIsWholeAndOwnsItsExtensions) {
  std::set<std::string_view> names, extensions;
  for (const PictureFormat& format : PictureFormats()) {
    SCOPED_TRACE(format.name);
    EXPECT_TRUE(names.insert(format.name).second) << "a second row named so";
    EXPECT_FALSE(format.extensions.empty());
    for (const std::string_view extension : format.extensions) {
      EXPECT_TRUE(extensions.insert(extension).second) << extension << " in two rows";
      EXPECT_TRUE(extension.starts_with('.')) << extension;
      for (const char c : extension) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c)));
    }
    EXPECT_GT(format.largest_file, 0u);
    EXPECT_NE(format.encode, nullptr);
    EXPECT_EQ(FormatNamed(format.name), &format);
  }
  EXPECT_EQ(PictureFormats().front().name, "GRA");  // what a name of no format is saved as
  EXPECT_TRUE(ReadableFormatNames().starts_with("GRA, PNG")) << ReadableFormatNames();
}

TEST(PictureFormats, APathFindsItsFormatByTheExtensionInAnyCase) {
  const struct {
    const char* path;
    const char* format;  // nullptr: none
  } cases[] = {
      {"CAT16.GRA", "GRA"},      {"/home/me/cat16.gra", "GRA"},
      {"a.Gra", "GRA"},          {"cat16.png", "PNG"},
      {"CAT16.PNG", "PNG"},      {"notes.txt", nullptr},
      {"GRA", nullptr},          {"cat.gra.txt", nullptr},
      {"pics.png/cat", nullptr}, {".gra", nullptr},  // a hidden file's name, no extension
      {"town.mag", "MAG"},       {"TOWN.MAG", "MAG"},
      {"chara.pi", "Pi"},        {"CHARA.PI", "Pi"},
      {"a.pic", nullptr},
  };
  for (const auto& c : cases) {
    const PictureFormat* format = FormatOfPath(c.path);
    if (c.format == nullptr) {
      EXPECT_EQ(format, nullptr) << c.path;
    } else {
      ASSERT_NE(format, nullptr) << c.path;
      EXPECT_EQ(format->name, c.format) << c.path;
    }
  }
  EXPECT_EQ(FormatNamed("MAG-not-yet"), nullptr);
}

TEST(PictureFormats, EveryCodecGivesBackThePictureItWrote) {
  for (const PictureFormat& format : PictureFormats()) {
    if (format.decode == nullptr) continue;
    for (const IndexedPicture& picture :
         {Scrambled(16, 16, 1), Scrambled(32, 32, 2), Scrambled(64, 64, 3)}) {
      SCOPED_TRACE(std::string(format.name) + " " + Describe(picture));
      const EncodedPicture encoded = format.encode(picture);
      ASSERT_EQ(encoded.refusal, "");
      ASSERT_LE(encoded.bytes.size(), format.largest_file);
      const DecodedPicture decoded = format.decode(encoded.bytes, {});
      ASSERT_EQ(decoded.refusal, "");
      EXPECT_EQ(decoded.picture.width, picture.width);
      EXPECT_EQ(decoded.picture.height, picture.height);
      EXPECT_EQ(decoded.picture.pixels, picture.pixels);
      EXPECT_EQ(decoded.moved, 0u);
    }
  }
}

TEST(GraCodec, TakesAnySizeItsBufferHoldsAndRefusesLargerOnes) {
  const PictureFormat& gra = *FormatNamed("GRA");
  for (const IndexedPicture& picture :
       {Scrambled(1, 1, 4), Scrambled(20, 3, 5), Scrambled(640, 12, 6), Scrambled(9, 111, 7)}) {
    SCOPED_TRACE(Describe(picture));
    const EncodedPicture encoded = gra.encode(picture);
    ASSERT_EQ(encoded.refusal, "");
    EXPECT_EQ(encoded.bytes.size(),
              kPictureHeaderBytes + ImageBlockSize(picture.width, picture.height));
    EXPECT_EQ(gra.decode(encoded.bytes, {}).picture.pixels, picture.pixels);
  }
  const struct {
    IndexedPicture picture;
    const char* refusal;
  } refused[] = {
      {Scrambled(640, 13, 1), "is 640x13 pixels, more than the 4002-byte picture buffer holds"},
      {IndexedPicture{0, 16, {}, std::nullopt},
       "is 0x16 pixels; a picture file holds 1 to 65535 a side"},
      {IndexedPicture{16, 16, std::vector<std::uint8_t>(255, 1), std::nullopt},
       "the pixels do not fill width x height"},
  };
  for (const auto& c : refused) {
    const EncodedPicture encoded = gra.encode(c.picture);
    EXPECT_EQ(encoded.refusal, c.refusal);
    EXPECT_TRUE(encoded.bytes.empty());
  }
}

TEST(GraCodec, ADamagedFileIsRefusedWithItsFault) {
  const PictureFormat& gra = *FormatNamed("GRA");
  const std::vector<std::uint8_t> short_header = {0xFD, 0, 0x10};
  const std::vector<std::uint8_t> over_buffer = {0xFD, 0x00, 0x10, 0x40, 0x00, 0xA3, 0x0F};
  for (const auto& [bytes, fault] : {std::pair{short_header, PictureFault::ShorterThanHeader},
                                     std::pair{over_buffer, PictureFault::LengthBeyondBuffer}}) {
    const DecodedPicture decoded = gra.decode(bytes, {});
    EXPECT_EQ(decoded.refusal, DescribePictureFault(fault));
    EXPECT_TRUE(decoded.damaged);
  }
}

std::vector<std::uint8_t> RgbPng(int width, int height, std::uint8_t level) {
  std::vector<std::uint8_t> png;
  std::string error;
  const std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, level);
  EXPECT_TRUE(EncodeRgbPng(width, height, rgb, png, error)) << error;
  return png;
}

// The IHDR of `png` made to claim another size, its CRC made good again.
std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                       std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  return png;
}

TEST(PngCodec, RefusesWhatIsNoPictureSayingWhetherTheFileIsDamaged) {
  const PictureFormat& png = *FormatNamed("PNG");
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  auto cut = png.encode(Scrambled(16, 16, 1)).bytes;
  cut.resize(cut.size() / 2);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string refusal;
    bool damaged;
  } cases[] = {
      {"text", text, "not a PNG file", true},
      {"cut short", cut, "damaged PNG", true},
      {"wide", RgbPng(17, 16, 0), "is 17x16 pixels; a picture is 16x16, 32x32 or 64x64", false},
      {"off the palette", RgbPng(16, 16, 0x12),
       "pixel (0, 0) is #121212, not one of the 16 colours", false},
      // Its IDAT holds 16 x 16 pixels: only a check made before inflating refuses it by its size.
      {"huge", ClaimingSize(RgbPng(16, 16, 0), 100000, 100000),
       "is 100000x100000 pixels; a picture is 16x16, 32x32 or 64x64", false},
  };
  for (const auto& c : cases) {
    const DecodedPicture decoded = png.decode(c.bytes, {});
    EXPECT_TRUE(decoded.refusal.starts_with(c.refusal)) << c.name << ": " << decoded.refusal;
    EXPECT_EQ(decoded.damaged, c.damaged) << c.name;
  }
}

TEST(PngCodec, NearestTakesOffPaletteColoursAndCountsThem) {
  const DecodedPicture decoded =
      FormatNamed("PNG")->decode(RgbPng(16, 16, 0x12), {ColourMatch::Nearest});
  ASSERT_EQ(decoded.refusal, "");
  EXPECT_EQ(decoded.moved, 256u);
  EXPECT_EQ(decoded.picture.pixels, std::vector<std::uint8_t>(256, 0));
}

TEST(PngCodec, APictureWithItsOwnPaletteIsWrittenInIt) {
  IndexedPicture picture = Scrambled(16, 16, 9);
  std::array<std::uint16_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = static_cast<std::uint16_t>(0xFFF - i * 0x111 / 2);
  picture.palette = palette;
  const EncodedPicture encoded = FormatNamed("PNG")->encode(picture);
  ASSERT_EQ(encoded.refusal, "");
  PngRgba image;
  std::string error;
  ASSERT_TRUE(DecodePng(
      encoded.bytes, [](std::uint32_t, std::uint32_t) { return std::string(); }, image, error))
      << error;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb want = PaletteWordRgb(palette[picture.pixels[i]]);
    ASSERT_EQ((Rgb{image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2]}), want) << i;
  }
}

class PictureFileByNameTest : public testing::MachineTest {
 protected:
  PictureFileByNameTest() { drives::Reset(folder_.path()); }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(folder_.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // The refusal's number and what the terminal is told of it ("" for error 54's own words).
  std::pair<ErrorCode, std::string> LoadRefusal(const std::string& name) {
    PictureBuffer buffer{};
    try {
      LoadPicture(name, buffer);
    } catch (const RunTimeError& error) {
      return {error.code(), error.subject().reason};
    }
    ADD_FAILURE() << name << " was loaded";
    return {};
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PictureFileByNameTest, APictureIsSavedAndLoadedInTheFormatItsNameNames) {
  const IndexedPicture picture = Scrambled(32, 32, 5);
  for (const char* name : {"CAT32.GRA", "cat32.png"}) {
    SCOPED_TRACE(name);
    SavePicture(name, picture);
    std::ifstream file(folder_.path() / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes, FormatOfPath(name)->encode(picture).bytes);
    PictureBuffer loaded{};
    LoadPicture(name, loaded);
    EXPECT_EQ(PictureOfBlock(loaded).pixels, picture.pixels);
  }
}

TEST_F(PictureFileByNameTest, RefusalsNameTheirReasonUnlessTheFileIsDamaged) {
  Write("notes.txt", {'h', 'i'});
  Write("cut.png", {0x89, 'P', 'N', 'G'});
  Write("wide.png", RgbPng(17, 16, 0));
  Write("BAD16.GRA", {0xFD, 0});
  const std::pair<const char*, std::string> cases[] = {
      {"notes.txt", "not a picture of a kind bittiler reads (" + ReadableFormatNames() + ")"},
      {"cut.png", ""},
      {"wide.png", "is 17x16 pixels; a picture is 16x16, 32x32 or 64x64"},
      {"BAD16.GRA", ""},
  };
  for (const auto& [name, reason] : cases) {
    EXPECT_EQ(LoadRefusal(name), std::pair(ErrorCode::BadFileMode, reason)) << name;
  }
  EXPECT_THROW(SavePicture("HUGE.GRA", Scrambled(640, 400, 1)), RunTimeError);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "HUGE.GRA"));
}

}  // namespace
}  // namespace bittiler
