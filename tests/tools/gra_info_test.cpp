/*
 * Checks how a picture file is described to people and to programs. InspectPicture takes a name,
 * the bytes and the file size, and its result goes to InfoLine for text or InfoJson for JSON.
 * Names are escaped differently in each: JsonString and TerminalText are tested by themselves, and
 * TerminalText again through InfoLine. The last test runs the real tool, to show that the escaping
 * reaches both output streams.
 */
#include "gra/info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gra/conversion.h"
#include "tools/gra_test_support.h"

namespace bittiler::gra {
namespace {

TEST(GraInfo, LineAndJsonGiveEveryHeaderField) {
  const auto file = EncodePicture(testing::AllColours(32));
  const PictureInfo info = InspectPicture("CAT32.GRA", file, file.size());
  EXPECT_EQ(InfoLine(info),
            "CAT32.GRA: width=32 height=32 marker=0xFD segment=0x1000 offset=0x0040 length=516 "
            "size=523 valid");
  EXPECT_EQ(InfoJson(info),
            "{\"file\": \"CAT32.GRA\", \"width\": 32, \"height\": 32, \"marker\": 253, "
            "\"segment\": 4096, \"offset\": 64, \"length\": 516, \"size\": 523, \"valid\": true, "
            "\"fault\": null}");
}

TEST(GraInfo, FaultyFilesShowWhatTheyHoldAndWhyTheyFail) {
  const auto file = EncodePicture(testing::AllColours(16));
  // 7 header bytes and 2 more: the width is complete but the height is missing, and then neither
  // is shown. The length of 132 still appears, since it stands in the header.
  const std::vector<std::uint8_t> cut(file.begin(), file.begin() + 9);  // half the block's sides
  const PictureInfo short_block = InspectPicture("a.gra", cut, cut.size());
  EXPECT_EQ(InfoLine(short_block),
            "a.gra: width=- height=- marker=0xFD segment=0x1000 offset=0x0040 length=132 size=9 "
            "invalid: shorter than its length field says");
  // The marker byte is present, yet every field is left blank: none is shown unless the whole
  // header is there.
  const std::vector<std::uint8_t> tiny = {0xFD, 0x00};
  const PictureInfo no_header = InspectPicture("b.gra", tiny, 2);
  EXPECT_EQ(InfoLine(no_header),
            "b.gra: width=- height=- marker=- segment=- offset=- length=- size=2 "
            "invalid: shorter than its 7-byte header");
  EXPECT_EQ(InfoJson(no_header),
            "{\"file\": \"b.gra\", \"width\": null, \"height\": null, \"marker\": null, "
            "\"segment\": null, \"offset\": null, \"length\": null, \"size\": 2, \"valid\": false, "
            "\"fault\": \"shorter than its 7-byte header\"}");
}

TEST(GraInfo, JsonStringsEscapeQuotesControlsAndBadUtf8) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain.gra", "\"plain.gra\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"tab\there\nline", "\"tab\\u0009here\\u000aline\""},
      {"\x7f", "\"\\u007f\""},
      {"猫.GRA", "\"猫.GRA\""},                       // UTF-8 passes as it is
      {"\xe7\x8c", "\"\\ufffd\\ufffd\""},             // a cut sequence
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},             // an overlong '/'
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
      {"x\x93y", "\"x\\ufffdy\""},                    // Shift-JIS bytes, say
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(GraInfo, TextLinesNeverPassControlsOrBadUtf8ToTheTerminal) {
  // Unlike the JSON form, bad bytes keep their value here, as in \x93. U+009B is valid UTF-8 and
  // is escaped all the same. Its literal is split in two because a hex escape would otherwise take
  // in the digits "31" that follow.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain.gra", "plain.gra"},
      {"猫.GRA", "猫.GRA"},
      {"two\nlines.gra", "two\\nlines.gra"},
      {"tab\t.gra", "tab\\t.gra"},
      {"\x1b[2J\x1b]0;owned\x07.gra", "\\x1b[2J\\x1b]0;owned\\x07.gra"},
      {"csi\xc2\x9b"
       "31m.gra",
       "csi\\xc2\\x9b31m.gra"},          // U+009B, the one-character CSI
      {"back\\slash", "back\\\\slash"},  // so that an escape is never ambiguous
      {"x\x93y\x7f", "x\\x93y\\x7f"},    // Shift-JIS bytes, DEL
  };
  const auto file = EncodePicture(testing::AllColours(16));
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
    const std::string line = InfoLine(InspectPicture(c.text, file, file.size()));
    // Cutting at ": width=" leaves only the name, which must be escaped as TerminalText does it.
    EXPECT_EQ(line.substr(0, line.find(": width=")), c.shown);
  }
}

TEST(GraInfo, ANameWithControlsReachesTheTerminalEscapedInLinesAndInRefusals) {
  testing::TempDir dir;
  const std::string name = "evil\n\x1b[31mred.gra";
  testing::WriteBytes(dir / name, EncodePicture(testing::AllColours(16)));
  // The second file does not exist, so its name reaches the terminal through the error message
  // instead of an info line.
  const testing::ToolRun info = testing::RunTool({"info", name, "missing\x1b[0m.gra"}, dir.path());
  EXPECT_EQ(info.status, 1);
  EXPECT_EQ(info.out.find('\x1b'), std::string::npos) << info.out;
  // One line break in all, the one that ends the line, so the break inside the name was escaped.
  EXPECT_EQ(std::count(info.out.begin(), info.out.end(), '\n'), 1) << info.out;
  EXPECT_NE(info.out.find("evil\\n\\x1b[31mred.gra: width=16"), std::string::npos) << info.out;
  EXPECT_EQ(info.err.find('\x1b'), std::string::npos) << info.err;
  EXPECT_NE(info.err.find("missing\\x1b[0m.gra: cannot read"), std::string::npos) << info.err;
}

}  // namespace
}  // namespace bittiler::gra
