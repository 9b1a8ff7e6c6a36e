#include <gtest/gtest.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "platform/encoding.h"
#include "platform/machine.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

class MainScreenTest : public testing::EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainScreenTest, DrawsTheLayoutForEachSize) {
  const int size = GetParam();
  Start({"--size", std::to_string(size)});
  const int cell = 384 / size;
  EXPECT_EQ(Editor().CellSize, cell);
  EXPECT_EQ(TheMachine().shown_page, 1);
  // Grid lines in colour 12 at every cell edge, black inside.
  for (int k = 0; k <= size; ++k) {
    EXPECT_EQ(Pixel(10 + k * cell, 200), 12) << "vertical line " << k;
    EXPECT_EQ(Pixel(200, 10 + k * cell), 12) << "horizontal line " << k;
  }
  EXPECT_EQ(Pixel(11, 11), 0);
  // The palette: outlines in 12, swatch i filled with colour i.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Pixel(620, 20 * i + 90), i) << "swatch " << i;
    EXPECT_EQ(Pixel(610, 20 * i + 90), 12);
    EXPECT_EQ(Pixel(620, 20 * i + 80), 12);
  }
  EXPECT_EQ(Pixel(620, 40), 7);           // current colour
  EXPECT_EQ(Pixel(598, 20 * 7 + 91), 3);  // its marker
  // Menu boxes in colour 3, sharing their outline rows.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(Pixel(418, 16 * i + 260), 3);
    EXPECT_EQ(Pixel(571, 16 * i + 260), 3);
    EXPECT_EQ(Pixel(450, 16 * i + 255), 3);
  }
  EXPECT_EQ(Pixel(450, 383), 3);
  // Markers over cell (0, 0) and the position text.
  EXPECT_EQ(Pixel(cell / 2 + 9, 5), 3);
  EXPECT_EQ(Pixel(400, cell / 2 + 9), 3);
  EXPECT_EQ(Text(3, 54, 8), "縦 =  1 ");
  EXPECT_EQ(Text(3, 64, 8), "横 =  1 ");
  // The scratch area and the preview start blank.
  for (int x = 469 - size; x < 469 + size; ++x) {
    for (int y = 131 - size; y < 131 + size; ++y) ASSERT_EQ(Pixel(x, y), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenTest, ::testing::Values(16, 32, 64));

TEST_F(MainScreenTest, MenuLabelsStandInTheirColours) {
  Start();
  struct Label {
    int row;
    int column;
    const char* text;
    int colour;
  };
  const Label labels[] = {
      {18, 54, "読み込み", 7},   {18, 62, "  保    存", 7}, {19, 54, "削    除", 7},
      {19, 62, "  比    較", 7}, {20, 54, "対称描画", 7},   {20, 62, "  対称移動", 7},
      {21, 54, "回    転", 7},   {21, 62, "  横 拡 大", 7}, {22, 54, "拡    大", 7},
      {22, 62, "  縮    小", 7}, {23, 54, "規格変更", 7},   {23, 62, "  色 変 更", 7},
      {24, 54, "お わ り", 12},  {24, 62, "  やり直し", 7},
  };
  for (const Label& label : labels) {
    const int width = static_cast<int>(label.column == 54 ? 8 : 10);
    EXPECT_EQ(Text(label.row, label.column, width), label.text);
    EXPECT_EQ(Attribute(label.row, label.column + 2), label.colour) << label.text;
  }
  // Double-width: the left half holds the JIS code, the right half the same code marked.
  const std::string sjis = Utf8ToShiftJis("読");
  const auto jis = ShiftJisToJis(static_cast<std::uint16_t>(
      static_cast<std::uint8_t>(sjis[0]) << 8 | static_cast<std::uint8_t>(sjis[1])));
  const auto& cells = TheMachine().text.characters;
  EXPECT_EQ(cells[CellIndex(18, 54)], jis);
  EXPECT_EQ(cells[CellIndex(18, 55)], jis | 0x80);
}

}  // namespace
}  // namespace bittiler
