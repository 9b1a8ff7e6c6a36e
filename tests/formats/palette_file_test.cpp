/*
 * Checks the palette file kept beside a picture: its bytes, the reader's refusals, the name
 * derived from the picture's name, and what saving and loading do on disk. The first tests work in
 * memory, passing palettes through EncodePaletteFile and DecodePaletteFile; the later ones run on
 * PaletteBesideTest, whose temporary folder stands in for the drive. Injected disk faults live
 * outside the fixture, so its destructor clears them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "formats/palette_file.h"
#include "platform/disk_files.h"
#include "platform/drives.h"
#include "platform/run_time_error.h"
#include "support/editor_rig.h"
#include "support/machine_fixture.h"

namespace bittiler {
namespace {

// Entry 6 a brown (G 6, R 10, B 3), entry 12 black: the rest the default.
Palette BrownPalette() {
  Palette palette = kDefaultPalette;
  palette[6] = 0x6A3;
  palette[12] = 0x000;
  return palette;
}

std::vector<std::uint8_t> FileOf(const Palette& palette) {
  return EncodePaletteFile(palette);
}

// The header takes 8 bytes and each entry three, so entry i starts at 8 + 3 * i: entry 1 at 11,
// entry 6 at 26, entry 8 at 32, and 16 entries end at 56.
TEST(PaletteFileTest, HoldsTheMarkAndEachEntryAsGreenRedBlueLevels) {
  const std::vector<std::uint8_t> bytes = FileOf(BrownPalette());
  ASSERT_EQ(bytes.size(), kPaletteFileBytes);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{'B', 'T', 'P', 'A', 'L', 0x1A, 1, 16}));
  // Entry 1, the default blue 0x00F; entry 6 the brown; entry 8 grey 0x777.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 11, bytes.begin() + 14),
            (std::vector<std::uint8_t>{0, 0, 15}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 26, bytes.begin() + 29),
            (std::vector<std::uint8_t>{6, 10, 3}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 32, bytes.begin() + 35),
            (std::vector<std::uint8_t>{7, 7, 7}));
}

TEST(PaletteFileTest, EveryPaletteReadsBackAsWritten) {
  for (const Palette& palette : {kDefaultPalette, BrownPalette(), Palette{}}) {
    std::string fault;
    const std::optional<Palette> back = DecodePaletteFile(FileOf(palette), fault);
    ASSERT_TRUE(back.has_value()) << fault;
    EXPECT_EQ(*back, palette);
  }
  Palette levels{};
  // Entry i gets level i in all three nibbles, so the levels from 0 to 15 are each written once
  // for green, red and blue; entry 10 is 0xAAA and entry 15 is 0xFFF.
  for (int i = 0; i < kPaletteSize; ++i) levels[i] = static_cast<std::uint16_t>(i * 0x111);
  std::string fault;
  EXPECT_EQ(DecodePaletteFile(FileOf(levels), fault), levels);
}

TEST(PaletteFileTest, DamagedFilesAreRefusedWithTheirReason) {
  const std::vector<std::uint8_t> whole = FileOf(BrownPalette());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // Each call starts from a fresh copy of the whole file, so a case built with it has one changed
  // byte and no other damage.
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = whole;
    bytes[at] = value;
    return bytes;
  };
  std::vector<std::uint8_t> longer = whole;
  longer.push_back(0);
  // The reasons also fix the order of the checks: the text file is 7 bytes, short of the header
  // too, yet the mark is reported. Offset 8 + 6 * 3 + 1 = 27 is the red level of entry 6, where
  // 0xAA reads as 170; offset 55 = 8 + 15 * 3 + 2 is the last byte, the blue of entry 15.
  const Case cases[] = {
      {"empty", {}, "not a palette file (no BTPAL mark)"},
      {"another mark", with(0, 'X'), "not a palette file (no BTPAL mark)"},
      {"a text file", {'0', ' ', '0', '0', '0', '\n', '1'}, "not a palette file (no BTPAL mark)"},
      {"mark only", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 6),
       "shorter than the 8-byte header"},
      {"version 2", with(6, 2), "version 2; only version 1 is known"},
      {"256 colours", with(7, 0), "0 entries; a palette has 16"},
      {"cut short", std::vector<std::uint8_t>(whole.begin(), whole.end() - 1),
       "55 bytes; a palette file is 56"},
      {"a byte more", longer, "57 bytes; a palette file is 56"},
      {"8-bit level", with(8 + 6 * 3 + 1, 0xAA), "entry 6 has level 170; levels are 0-15"},
      {"level 16 in the last blue", with(55, 16), "entry 15 has level 16; levels are 0-15"},
  };
  for (const Case& c : cases) {
    std::string fault;
    EXPECT_FALSE(DecodePaletteFile(c.bytes, fault).has_value()) << c.what;
    EXPECT_EQ(fault, c.reason) << c.what;
  }
}

TEST(PaletteFileTest, NameIsThePicturesWithItsOwnExtension) {
  // The new extension follows the case of the old one: .gra gives .pal, while the mixed .Gra gives
  // .PAL. A dot in a folder name does not count as an extension, so CAT16 under PICS.V2 gets .PAL
  // added.
  const std::pair<const char*, const char*> cases[] = {
      {"CAT32.GRA", "CAT32.PAL"},
      {"cat32.gra", "cat32.pal"},
      {"A:\\PICS.V2\\CAT16.GRA", "A:\\PICS.V2\\CAT16.PAL"},
      {"A:\\PICS.V2\\CAT16", "A:\\PICS.V2\\CAT16.PAL"},
      {"B:x.Gra", "B:x.PAL"},
  };
  for (const auto& [picture, palette] : cases) EXPECT_EQ(PaletteFileName(picture), palette);
}

class PaletteBesideTest : public testing::MachineTest {
 protected:
  // Members are built before this body runs, so the folder has its path by now. From here on a
  // bare name such as CAT16.GRA refers to that folder.
  PaletteBesideTest() { drives::Reset(folder_.path()); }
  ~PaletteBesideTest() override { disk_files::ClearFaults(); }

  std::filesystem::path Path(const std::string& name) const { return folder_.path() / name; }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  testing::TemporaryFolder folder_;
};

TEST_F(PaletteBesideTest, SavedPaletteIsReadBackBesideThePicture) {
  SavePaletteBeside("CAT16.GRA", BrownPalette());
  ASSERT_TRUE(std::filesystem::exists(Path("CAT16.PAL")));
  // Only the palette file exists here; the picture itself is never written, so loading has to work
  // from the name alone.
  const PaletteBeside beside = LoadPaletteBeside("A:" + folder_.path().string() + "/CAT16.GRA");
  EXPECT_EQ(beside.kind, PaletteBeside::Kind::Read);
  EXPECT_EQ(beside.palette, BrownPalette());
}

TEST_F(PaletteBesideTest, DefaultPaletteWritesNoFileAndRemovesAnOldOne) {
  SavePaletteBeside("CAT16.GRA", kDefaultPalette);
  EXPECT_FALSE(std::filesystem::exists(Path("CAT16.PAL")));
  SavePaletteBeside("CAT16.GRA", BrownPalette());
  SavePaletteBeside("CAT16.GRA", kDefaultPalette);
  EXPECT_FALSE(std::filesystem::exists(Path("CAT16.PAL")));
  EXPECT_EQ(LoadPaletteBeside("CAT16.GRA").kind, PaletteBeside::Kind::None);
}

TEST_F(PaletteBesideTest, NoFileMeansTheDefaultAndADamagedOneIsReported) {
  const PaletteBeside none = LoadPaletteBeside("CAT16.GRA");
  EXPECT_EQ(none.kind, PaletteBeside::Kind::None);
  EXPECT_EQ(none.palette, kDefaultPalette);
  // The header is whole and valid, so the file gets as far as the length check: 8 bytes and one
  // level make 9.
  Write("CAT16.PAL", {'B', 'T', 'P', 'A', 'L', 0x1A, 1, 16, 0});
  const PaletteBeside damaged = LoadPaletteBeside("CAT16.GRA");
  EXPECT_EQ(damaged.kind, PaletteBeside::Kind::Damaged);
  EXPECT_EQ(damaged.palette, kDefaultPalette);
  EXPECT_EQ(damaged.fault, "9 bytes; a palette file is 56");
  // A file too long for a palette is read no further than one byte beyond it.
  Write("CAT16.PAL", std::vector<std::uint8_t>(100000, 'B'));
  EXPECT_EQ(LoadPaletteBeside("CAT16.GRA").kind, PaletteBeside::Kind::Damaged);
}

TEST_F(PaletteBesideTest, AFailedWriteIsARunTimeErrorNamingThePaletteFile) {
  disk_files::InjectFault(disk_files::Operation::Write, ErrorCode::DiskFull);
  try {
    SavePaletteBeside("CAT16.GRA", BrownPalette());
    FAIL() << "the write did not fail";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DiskFull);
    EXPECT_NE(error.subject().dos_path.find("CAT16.PAL"), std::string::npos);
  }
}

}  // namespace
}  // namespace bittiler
