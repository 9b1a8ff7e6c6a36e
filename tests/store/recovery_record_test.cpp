/*
 * Tests the text-and-picture format of a recovery copy by sending records through EncodeRecord and
 * DecodeRecord. Whole records must come back equal, the exact bytes of the header are pinned down,
 * and a table of damaged copies must each be refused with a reason. The damaged copies are made by
 * encoding a good record and then editing its bytes, so each stays close to a valid one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/picture_file.h"
#include "platform/image_block.h"
#include "store/recovery_record.h"

namespace bittiler::recovery {
namespace {

// Builds a picture file from made-up pixels. Words 0 and 1 of the block hold the width and height,
// and the bytes from 4 on follow a pattern that wraps at 256: byte 9 is 9 * 29 + 3 = 264, stored
// as 8.
std::vector<std::uint8_t> PictureBytes(int size) {
  std::vector<std::uint16_t> block(ImageBlockSize(size, size) / 2 + 1);
  block[0] = block[1] = static_cast<std::uint16_t>(size);
  for (std::size_t i = 4; i < ImageBlockSize(size, size); ++i) {
    SetBlockByte(block, i, static_cast<std::uint8_t>(i * 29 + 3));
  }
  return EncodePictureFile(block);
}

// Leaves the palette at its default, so that no palette line is written unless a test changes an
// entry.
Record Sample(int size = 32) {
  return {size, 9, "cat", "A:\\home\\me\\cat32.GRA", PictureBytes(size)};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(RecoveryRecordTest, EveryFieldComesBackWhateverTheNamesHold) {
  // The fourth case holds a percent sign, a newline and a literal %41, which must come back as
  // three characters and not as an A. The last case has both names at exactly their longest.
  const std::vector<Record> cases = {
      Sample(16),
      Sample(64),
      {32, 0, "", "", PictureBytes(32)},
      {16, 15, "ｶﾀ%", "A:\\いぬ\\a b\nc%41\x7f.GRA", PictureBytes(16)},
      {16,
       6,
       "brown",
       "",
       PictureBytes(16),
       {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0x6A3, 0xFFF, 0x777, 0x00A, 0x0A0, 0x0AA, 0x000,
        0xA0A, 0xAA0, 0xFFF}},
      {16, 1, std::string(kLongestSavedName, 'n'),
       "A:\\" + std::string(kLongestLoadedPath - 3, 'p'), PictureBytes(16)},
  };
  for (const Record& record : cases) {
    Record read;
    std::string fault;
    ASSERT_TRUE(DecodeRecord(EncodeRecord(record), read, fault)) << fault;
    EXPECT_EQ(read, record) << record.loaded_path;
  }
}

TEST(RecoveryRecordTest, TheHeaderIsPlainTextAndThePictureThePictureFileItself) {
  const Record record = Sample(16);
  const auto bytes = EncodeRecord(record);
  const std::string header =
      "bittiler recovery 1\nsize 16\npen 9\nname cat\nloaded A:\\home\\me\\cat32.GRA\npicture "
      "139\n";
  // 139 is the length of the picture file that the last header line announces, and nothing may
  // follow it.
  ASSERT_EQ(bytes.size(), header.size() + 139);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);
  EXPECT_TRUE(std::equal(record.picture.begin(), record.picture.end(),
                         bytes.begin() + static_cast<long>(header.size())));
}

TEST(RecoveryRecordTest, APaletteLineIsWrittenOnlyForAPaletteOfItsOwn) {
  const auto plain = EncodeRecord(Sample(16));
  EXPECT_EQ(std::string(plain.begin(), plain.end()).find("palette"), std::string::npos)
      << "a copy in the default palette reads as copies always did";
  Record coloured = Sample(16);
  // One changed entry brings out the whole line of sixteen, each written as three hex digits.
  coloured.palette[6] = 0x6A3;
  const auto bytes = EncodeRecord(coloured);
  EXPECT_NE(std::string(bytes.begin(), bytes.end())
                .find("\nloaded A:\\home\\me\\cat32.GRA\npalette 000 00F 0F0 0FF F00 F0F 6A3 "
                      "FFF 777 00A 0A0 0AA A00 A0A AA0 AAA\npicture 139\n"),
            std::string::npos);
}

TEST(RecoveryRecordTest, AnythingButAWholeCopyIsRefused) {
  const auto good = EncodeRecord(Sample(32));
  const std::string text(good.begin(), good.end());
  const std::size_t picture_at = text.find("picture ");
  const std::string head = text.substr(0, picture_at);
  const std::string tail = text.substr(picture_at);
  // Edits the first match only. If the text is not there, find gives npos and replace throws, so a
  // change of the header format cannot leave a case silently undamaged.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return Bytes(changed);
  };
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  const auto sixteen = EncodeRecord(Sample(16));
  // The header says 32 while the picture and its announced length stay those of size 16, so only
  // the comparison of the two sizes can refuse it.
  std::string wrong_size(sixteen.begin(), sixteen.end());
  wrong_size.replace(wrong_size.find("size 16"), 7, "size 32");
  std::vector<std::uint8_t> beyond = good;
  // The word picture, a space, three digits and a newline take 12 bytes, so the picture file
  // starts at picture_at + 12. With both length bytes at 0xFF it claims 65535 bytes.
  beyond[picture_at + 12 + 5] = 0xFF;  // the picture's length field, high byte
  beyond[picture_at + 12 + 6] = 0xFF;
  std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"another program's file", PictureBytes(16)},
      {"another version", replaced("recovery 1", "recovery 2")},
      {"a field missing", Bytes(head.substr(0, head.find("pen ")) + tail)},
      {"fields out of order", replaced("size 32\npen 9", "pen 9\nsize 32")},
      {"a size the editor has not", replaced("size 32", "size 20")},
      {"a colour beyond the palette", replaced("pen 9", "pen 16")},
      {"a broken escape", replaced("name cat", "name c%4")},
      {"a number with more after it", replaced("pen 9", "pen 9x")},
      {"cut short", cut},
      {"followed by more", longer},
      {"a picture of another size", Bytes(wrong_size)},
      {"a picture longer than any buffer", beyond},
      {"a saved name longer than the host allows",
       EncodeRecord({32, 9, std::string(kLongestSavedName + 1, 'n'), "", PictureBytes(32)})},
      {"a loaded path longer than the host allows",
       EncodeRecord({32, 9, "", "A:\\" + std::string(kLongestLoadedPath, 'p'), PictureBytes(32)})},
  };
  Record coloured = Sample(32);
  // The default palette would leave no palette line to damage.
  coloured.palette[6] = 0x6A3;
  const auto with_palette = EncodeRecord(coloured);
  const std::string palette_text(with_palette.begin(), with_palette.end());
  auto palette_replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = palette_text;
    changed.replace(changed.find(from), from.size(), to);
    return Bytes(changed);
  };
  cases.push_back({"a palette entry of two digits", palette_replaced(" 6A3 ", " 6A ")});
  cases.push_back({"a palette entry beyond hex", palette_replaced(" 6A3 ", " 6AG ")});
  cases.push_back({"fifteen palette entries", palette_replaced(" AAA\n", "\n")});
  cases.push_back({"seventeen palette entries", palette_replaced(" AAA\n", " AAA AAA\n")});
  cases.push_back({"the palette after the picture line",
                   Bytes(std::string(head) + tail.substr(0, tail.find('\n') + 1) + "palette " +
                         std::string(16 * 4 - 1, '0'))});
  for (const auto& [what, bytes] : cases) {
    // Starts from a size that no case uses, so that even one field written before the refusal
    // shows in the comparison below.
    Record read = Sample(64);
    std::string fault;
    EXPECT_FALSE(DecodeRecord(bytes, read, fault)) << what;
    EXPECT_FALSE(fault.empty()) << what;
    EXPECT_EQ(read, Sample(64)) << what << ": a refused copy leaves the record alone";
  }
}

}  // namespace
}  // namespace bittiler::recovery
