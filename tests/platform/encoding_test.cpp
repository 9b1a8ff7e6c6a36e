/*
 * Checks the conversions between UTF-8 and Shift JIS and the arithmetic between Shift JIS and JIS
 * codes. Tables of known codes pin single results, round trips show that nothing is lost, and a
 * sweep over the JIS grid shows that the arithmetic is one to one. The two families fail
 * differently: a text conversion puts a question mark where it cannot convert, while the code
 * arithmetic returns 0.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace bittiler {
namespace {

struct KnownCode {
  const char* utf8;
  const char* sjis;
};

// Codes as the JIS tables give them, covering the marks the program's messages use.
constexpr KnownCode kKnownCodes[] = {
    {"cat", "cat"},       {"あ", "\x82\xA0"},         {"亜", "\x88\x9F"},
    {"縦", "\x8F\x63"},   {"　", "\x81\x40"},         {"、", "\x81\x41"},
    {"？", "\x81\x48"},   {"！", "\x81\x49"},         {"ー", "\x81\x5B"},
    {"･", "\xA5"},        {"ｶﾀ", "\xB6\xC0"},         {"ｱﾟ", "\xB1\xDF"},
    {"(^_^;)", "(^_^;)"}, {"～", "\x81\x60"},         {"－", "\x81\x7C"},
    {"￥", "\x81\x8F"},   {"━┏", "\x84\xAA\x84\xAC"},
};

TEST(EncodingTest, KnownCharactersConvertBothWays) {
  for (const KnownCode& known : kKnownCodes) {
    SCOPED_TRACE(known.utf8);
    EXPECT_EQ(Utf8ToShiftJis(known.utf8), known.sjis);
    EXPECT_EQ(ShiftJisToUtf8(known.sjis), known.utf8);
  }
}

TEST(EncodingTest, MessagesRoundTrip) {
  constexpr const char* kMessages[] = {
      "お名前は？",
      "ファイル･ディスクが書き込み禁止です",
      "ﾃﾞｰﾀｦ ﾖﾐｺﾐﾏｽ｡ ｼﾊﾞﾗｸ ｵﾏﾁｸﾀﾞｻｲ",
      "ドット絵エディタ　ＢＩＴＴＩＬＥＲ！(^_^;)",
      "縦、横、斜め。「点描」～ー－",
      "A:\\PICTURE\\CAT.DAT\r\n",
  };
  for (const char* message : kMessages) {
    SCOPED_TRACE(message);
    const std::string sjis = Utf8ToShiftJis(message);
    // A question mark here would mean a character was replaced. The search cannot hit half of a
    // pair by mistake, because '?' is 0x3F and trail bytes start at 0x40.
    EXPECT_EQ(sjis.find('?'), std::string::npos);
    EXPECT_EQ(ShiftJisToUtf8(sjis), message);
  }
}

TEST(EncodingTest, LengthCountsShiftJisBytes) {
  struct Case {
    const char* utf8;
    int length;
  };
  // Half-width characters count one byte and double-width ones two: three kana and two kanji give
  // 3 + 4 = 7. The emoji has no Shift JIS form and counts as its one-byte question mark, so that
  // text has length 3.
  constexpr Case kCases[] = {
      {"", 0},        {"cat", 3},    {"お名前は？", 10}, {"ｶﾀ", 2},
      {"ｱｲｳ漢字", 7}, {"(^_^;)", 6}, {"　･", 3},         {"a😀b", 3},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ShiftJisLength(c.utf8), c.length) << c.utf8;
  }
}

TEST(EncodingTest, UnrepresentableAndBrokenUtf8BecomeOneQuestionMarkEach) {
  struct Case {
    std::string_view utf8;
    const char* sjis;
  };
  // A broken sequence is replaced as a unit: E3 81 lacks its third byte and gives one mark, and
  // the z after it survives. ED A0 80 encodes a surrogate, which UTF-8 forbids, and its three
  // bytes also give a single mark.
  const Case cases[] = {
      {"a😀b", "a?b"},    {"é€", "??"},        {"한국あ", "??\x82\xA0"},
      {"a\xFFz", "a?z"}, {"\xE3\x81z", "?z"}, {"\xED\xA0\x80z", "?z"},
      {"?", "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToShiftJis(c.utf8), c.sjis) << c.utf8;
  }
}

TEST(EncodingTest, ConversionStopsAtTheEndOfTheView) {
  // The bytes after each view would complete the cut-off character.
  const std::string utf8 = "a\xE3\x81\x82";
  EXPECT_EQ(Utf8ToShiftJis(std::string_view(utf8).substr(0, 3)), "a?");
  const std::string sjis = "a\x82\xA0";
  EXPECT_EQ(ShiftJisToUtf8(std::string_view(sjis).substr(0, 2)), "a?");
}

TEST(EncodingTest, BadShiftJisBecomesQuestionMarks) {
  struct Case {
    std::string_view sjis;
    const char* utf8;
  };
  // 0xFF is no lead byte, so in the last case it becomes a mark alone and the pair behind it is
  // still read as a pair.
  const Case cases[] = {
      // A lead byte whose follower cannot be a trail keeps the follower.
      {"\x82 x", "? x"},
      {"\x81\x7F", "?\x7F"},
      // A well-formed pair with no character behind it is one mark.
      {"\xEB\x40z", "?z"},
      {"\xFF\x82\xA0", "?あ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftJisToUtf8(c.sjis), c.utf8);
  }
}

TEST(EncodingTest, LeadBytes) {
  struct Case {
    std::uint8_t byte;
    bool lead;
  };
  // Both sides of each range edge are tried: 0x81 to 0x9F and 0xE0 to 0xFC lead a pair. The codes
  // 0xA1 to 0xDF between them are half-width katakana, complete in one byte.
  constexpr Case kCases[] = {
      {0x41, false}, {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
      {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsShiftJisLeadByte(c.byte), c.lead) << std::hex << int{c.byte};
  }
}

TEST(EncodingTest, ShiftJisAndJisPairs) {
  struct Pair {
    std::uint16_t sjis;
    std::uint16_t jis;
  };
  // Each end of a lead byte's two rows, and the jump from 0x9F to 0xE0 leads.
  constexpr Pair kPairs[] = {
      {0x8140, 0x2121}, {0x817E, 0x215F}, {0x8180, 0x2160}, {0x819E, 0x217E}, {0x819F, 0x2221},
      {0x82A0, 0x2422}, {0x849F, 0x2821}, {0x84AA, 0x282C}, {0x889F, 0x3021}, {0x8F63, 0x3D44},
      {0x9FFC, 0x5E7E}, {0xE040, 0x5F21}, {0xEAA4, 0x7426}, {0xEFFC, 0x7E7E},
  };
  // A lead byte covers two JIS rows, and trails from 0x9F up belong to the second. For 0x889F the
  // lead is 7 past 0x81, so its rows are 0x2F and 0x30; the trail 0x9F picks row 0x30, cell 0x21.
  // Trail 0x7F is skipped, so 0x7E and 0x80 are neighbouring cells.
  for (const Pair& pair : kPairs) {
    EXPECT_EQ(ShiftJisToJis(pair.sjis), pair.jis) << std::hex << pair.sjis;
    EXPECT_EQ(JisToShiftJis(pair.jis), pair.sjis) << std::hex << pair.jis;
  }
}

TEST(EncodingTest, ArithmeticAgreesWithTheConverter) {
  // iconv and the arithmetic land on the same JIS code.
  const std::string sjis = Utf8ToShiftJis("縦");
  ASSERT_EQ(sjis.size(), 2u);
  // Each char goes through an unsigned byte first; where char is signed, 0x8F would otherwise
  // extend its sign over the high bits. The result is 0x8F63.
  const auto code = static_cast<std::uint16_t>(static_cast<std::uint8_t>(sjis[0]) << 8 |
                                               static_cast<std::uint8_t>(sjis[1]));
  const std::uint16_t jis = ShiftJisToJis(code);
  EXPECT_EQ(jis, 0x3D44);
  const std::uint16_t back = JisToShiftJis(jis);
  const std::string rebuilt{static_cast<char>(back >> 8), static_cast<char>(back & 0xFF)};
  EXPECT_EQ(ShiftJisToUtf8(rebuilt), "縦");
}

TEST(EncodingTest, EveryJisCodeHasExactlyOneShiftJisForm) {
  std::set<std::uint16_t> seen;
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const auto jis = static_cast<std::uint16_t>(row << 8 | cell);
      const std::uint16_t sjis = JisToShiftJis(jis);
      ASSERT_TRUE(IsShiftJisLeadByte(static_cast<std::uint8_t>(sjis >> 8))) << std::hex << jis;
      // 0x7F is the gap in the trail bytes, so the arithmetic has to step over it.
      ASSERT_NE(sjis & 0xFF, 0x7F) << std::hex << jis;
      ASSERT_EQ(ShiftJisToJis(sjis), jis) << std::hex << jis;
      seen.insert(sjis);
    }
  }
  // Rows and cells both run over 94 values, 0x21 to 0x7E. The set drops duplicates, so a size of
  // 8836 means that no two JIS codes share a Shift JIS code.
  EXPECT_EQ(seen.size(), 94u * 94u);
}

TEST(EncodingTest, CodesOutsideJisX0208GiveZero) {
  // These are a single byte, the trail gap, trails just below and just above the valid range, a
  // lead that is none, and pairs past 0xEFFC, the last code with a JIS row.
  constexpr std::uint16_t kBadShiftJis[] = {0x0041, 0x8100 | 0x7F, 0x813F, 0x81FD,
                                            0xA0A0, 0xF040,        0xFCFC};
  for (std::uint16_t sjis : kBadShiftJis) {
    EXPECT_EQ(ShiftJisToJis(sjis), 0) << std::hex << sjis;
  }
  constexpr std::uint16_t kBadJis[] = {0x0000, 0x2020, 0x2120, 0x217F, 0x7F21, 0x8080};
  for (std::uint16_t jis : kBadJis) {
    EXPECT_EQ(JisToShiftJis(jis), 0) << std::hex << jis;
  }
}

}  // namespace
}  // namespace bittiler
