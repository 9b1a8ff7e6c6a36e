/*
 * Serves glyph rows straight from the generated tables, so callers get pointers into static data
 * and own nothing. Both full-width lookups turn the code into a table index first and test it
 * before they touch a table.
 */
#include "platform/font.h"

namespace bittiler {

// Written by bittiler-fontgen at build time.
namespace font_data {
extern const std::uint8_t kHalfWidthGlyphs[256 * 16];
extern const std::uint16_t kFullWidthGlyphs[94 * 94 * 16];
extern const std::uint8_t kFullWidthPresent[94 * 94];
}  // namespace font_data

namespace {

constexpr int kJisFirst = 0x21;
constexpr int kJisLast = 0x7E;
constexpr int kJisCount = kJisLast - kJisFirst + 1;

constexpr std::uint16_t kBlank[16] = {};

// Where the code sits in the 94 x 94 tables, or -1 outside JIS X 0208.
int FullWidthIndex(std::uint16_t jis) {
  const int row = jis >> 8;
  const int cell = jis & 0xFF;
  if (row < kJisFirst || row > kJisLast || cell < kJisFirst || cell > kJisLast) return -1;
  // Row by row: 0x2121 gives 0, 0x2221 gives 94 and 0x7E7E gives 8835, the last entry.
  return (row - kJisFirst) * kJisCount + (cell - kJisFirst);
}

}  // namespace

const std::uint8_t* HalfWidthGlyph(std::uint8_t code) {
  return &font_data::kHalfWidthGlyphs[code * 16];
}

const std::uint16_t* FullWidthGlyph(std::uint16_t jis) {
  const int index = FullWidthIndex(jis);
  // The index is tested first, since -1 would read before the start of the table.
  if (index < 0 || font_data::kFullWidthPresent[index] == 0) return kBlank;
  return &font_data::kFullWidthGlyphs[index * 16];
}

bool HasFullWidthGlyph(std::uint16_t jis) {
  const int index = FullWidthIndex(jis);
  return index >= 0 && font_data::kFullWidthPresent[index] != 0;
}

}  // namespace bittiler
