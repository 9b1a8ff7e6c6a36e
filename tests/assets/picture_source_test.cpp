/*
 * Feeds text pictures to ParsePictureSource and checks the colours it returns and the messages it
 * throws. Both tests start from a well-formed square and change single characters, relying on a
 * 16-pixel row taking 17 characters with its line break.
 */
#include "assets/picture_source.h"

#include <gtest/gtest.h>

#include <string>

namespace bittiler::assets {
namespace {

std::string Square(int edge, char fill = '.') {
  std::string text;
  for (int row = 0; row < edge; ++row) text += std::string(edge, fill) + "\n";
  return text;
}

TEST(PictureSourceTest, ReadsEveryColourDigitAndTheDotForZero) {
  std::string text = Square(16);
  // Replaces the whole first row, line break included.
  text.replace(0, 17, "0123456789ABCDEF\n");
  // Text position 17 starts the second row, but the parsed colours hold no line breaks, so these
  // four land at 16 to 19.
  text.replace(17, 4, ".F.7");
  const PictureSource picture = ParsePictureSource(text, "digits.txt");
  EXPECT_EQ(picture.edge, 16);
  ASSERT_EQ(picture.colours.size(), 256u);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.colours[x], x);
  EXPECT_EQ(picture.colours[16], 0);
  EXPECT_EQ(picture.colours[17], 15);
  EXPECT_EQ(picture.colours[19], 7);
  for (const int edge : {32, 64}) EXPECT_EQ(ParsePictureSource(Square(edge, '9'), "x").edge, edge);
  // The last line may end without a line break.
  std::string unterminated = Square(16);
  unterminated.pop_back();
  EXPECT_EQ(ParsePictureSource(unterminated, "x").colours.size(), 256u);
}

TEST(PictureSourceTest, MalformedSourcesNameTheFileAndLine) {
  struct Case {
    const char* label;
    std::string text;
    std::string message_start;
    std::string mentions;
  };
  std::string ragged = Square(16);
  // The third row starts at 34 and is left with 15 pixels.
  ragged.erase(2 * 17, 1);  // row 3 one pixel short
  std::string bad_character = Square(16);
  // Row 2, fifth character; the message counts columns from 1.
  bad_character[17 + 4] = 'G';
  std::string lower_case = Square(16);
  lower_case[0] = 'a';
  std::string crlf = Square(16);
  // The return goes in before the line break, so row 1 counts 17 pixels.
  crlf.insert(16, "\r");
  std::string short_picture = Square(16);
  // Keeps 15 complete rows of 16.
  short_picture.resize(15 * 17);
  const Case cases[] = {
      {"ragged", ragged, "cat.txt:3: ", "after rows of 16"},
      {"bad character", bad_character, "cat.txt:2: ", "column 5: 'G'"},
      {"lower case", lower_case, "cat.txt:1: ", "'a'"},
      {"carriage return", crlf, "cat.txt:1: ", "17 pixels"},
      {"not square", short_picture, "cat.txt:15: ", "15 rows"},
      {"too many rows", Square(16) + std::string(16, '.') + "\n", "cat.txt:17: ", "more rows"},
      {"size 20", Square(20), "cat.txt:1: ", "16, 32 or 64"},
      {"empty", "", "cat.txt:1: ", "no rows"},
  };
  for (const Case& c : cases) {
    try {
      ParsePictureSource(c.text, "cat.txt");
      // Reached when nothing was thrown; an exception of another type escapes the handler and
      // fails the test.
      ADD_FAILURE() << c.label << " was accepted";
    } catch (const PictureSourceError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(c.message_start, 0), 0u) << c.label << ": " << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << c.label << ": " << message;
    }
  }
}

}  // namespace
}  // namespace bittiler::assets
