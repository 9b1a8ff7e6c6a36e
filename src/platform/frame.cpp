#include "platform/frame.h"

#include <array>

#include "platform/font.h"

namespace bittiler {
namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr std::uint16_t kRightHalf = 0x0080;
constexpr int kTextCursorColour = 5;

// Text colours are the fixed digital colours of the text layer, not palette entries.
constexpr std::array<std::uint32_t, 8> kTextColours = {
    0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,
    0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};

// The arrow, 12 x 19: '#' outline, '.' fill.
constexpr std::array<const char*, 19> kArrow = {
    "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ",
    "#....#      ", "#.....#     ", "#......#    ", "#.......#   ", "#........#  ",
    "#.........# ", "#......#####", "#...#..#    ", "#..# #..#   ", "#.#  #..#   ",
    "##    #..#  ", "#     #..#  ", "       ##   ", "            "};

void Plot(Frame& frame, int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  frame.pixels[PixelIndex(x, y)] = colour;
}

// Sixteen pixels of one glyph row for the cell: half-width glyphs fill 8 of them.
std::uint16_t GlyphRow(std::uint16_t cell, int row, bool& right_half) {
  right_half = false;
  if (cell < 0x100) return static_cast<std::uint16_t>(HalfWidthGlyph(static_cast<std::uint8_t>(cell))[row] << 8);
  right_half = (cell & kRightHalf) != 0;
  return FullWidthGlyph(static_cast<std::uint16_t>(cell & ~kRightHalf))[row];
}

void DrawCell(const Machine& machine, int row, int column, bool blink_off, bool cursor, Frame& frame) {
  const std::size_t i = CellIndex(row, column);
  const std::uint16_t cell = machine.text.characters[i];
  int attribute = machine.text.attributes[i];
  if (cursor) attribute = ((attribute ^ 8) & ~(7 | 16)) | kTextCursorColour;
  const bool reverse = (attribute & 8) != 0;
  if (cell == ' ' && !reverse) return;
  if ((attribute & 16) != 0 && blink_off) return;
  const std::uint32_t colour = kTextColours[attribute & 7];
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    bool right_half = false;
    const std::uint16_t bits = GlyphRow(cell, y, right_half);
    const int shift = right_half ? 8 : 0;
    std::uint32_t* pixels = &frame.pixels[PixelIndex(left, top + y)];
    for (int x = 0; x < kCellWidth; ++x) {
      const bool lit = ((bits << shift) & (0x8000 >> x)) != 0;
      if (lit != reverse) pixels[x] = colour;
    }
  }
}

void DrawArrow(int x, int y, Frame& frame) {
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    for (int col = 0; kArrow[row][col] != '\0'; ++col) {
      const char c = kArrow[row][col];
      if (c == '#') Plot(frame, x + col, y + row, 0xFF000000);
      if (c == '.') Plot(frame, x + col, y + row, 0xFFFFFFFF);
    }
  }
}

}  // namespace

std::uint32_t PaletteColour(std::uint16_t value) {
  const std::uint32_t green = (value >> 8) & 15, red = (value >> 4) & 15, blue = value & 15;
  return 0xFF000000u | (red * 17) << 16 | (green * 17) << 8 | (blue * 17);
}

void ComposeFrame(const Machine& machine, Micros now, Frame& frame) {
  std::array<std::uint32_t, kPaletteSize> colours;
  for (int i = 0; i < kPaletteSize; ++i) colours[i] = PaletteColour(machine.palette[i]);
  const GraphicsPage& page = machine.pages[machine.shown_page];
  for (std::size_t i = 0; i < page.size(); ++i) frame.pixels[i] = colours[page[i] & 15];

  const PointerDriver& pointer = machine.pointer;
  const bool shown = pointer.show_level >= 0;
  const int cursor_row = pointer.y / kCellHeight + 1;
  const int cursor_column = pointer.x / kCellWidth + 1;
  const bool blink_off = (now / kBlinkHalfPeriod) % 2 == 1;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const bool cursor = shown && pointer.text_cursor && row == cursor_row && column == cursor_column;
      DrawCell(machine, row, column, blink_off, cursor, frame);
    }
  }
  if (machine.input_caret) {
    const int left = (machine.text_column - 1) * kCellWidth;
    const int top = (machine.text_row - 1) * kCellHeight;
    for (int y = kCellHeight - 2; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) Plot(frame, left + x, top + y, kTextColours[7]);
    }
  }
  if (shown && !pointer.text_cursor) DrawArrow(pointer.x, pointer.y, frame);
}

Micros NextBlinkChange(const Machine& machine, Micros now) {
  for (std::size_t i = 0; i < machine.text.attributes.size(); ++i) {
    if ((machine.text.attributes[i] & 16) != 0 && machine.text.characters[i] != ' ') {
      return (now / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
    }
  }
  return kForever;
}

}  // namespace bittiler
