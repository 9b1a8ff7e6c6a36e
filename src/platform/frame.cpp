#include "platform/frame.h"

#include <array>
#include <cstring>

#include "platform/font.h"
#include "platform/screen_outlines.h"

namespace bittiler {
namespace {

constexpr std::uint16_t kRightHalf = 0x0080;
constexpr int kTextCursorColour = 5;

// Text colours are the fixed digital colours of the text layer, not palette entries.
constexpr std::array<std::uint32_t, 8> kTextColours = {
    0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};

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

void DrawCell(const Machine& machine, int row, int column, bool blink_off, bool cursor,
              Frame& frame) {
  const std::size_t i = CellIndex(row, column);
  const std::uint16_t cell = machine.text.characters[i];
  int attribute = machine.text.attributes[i];
  if (cursor)
    attribute = ((attribute ^ kTextReverse) & ~(kTextColourMask | kTextBlink)) | kTextCursorColour;
  const bool reverse = (attribute & kTextReverse) != 0;
  if (cell == ' ' && !reverse) return;
  if ((attribute & kTextBlink) != 0 && blink_off) return;
  const std::uint32_t colour = kTextColours[attribute & kTextColourMask];
  // Eight pixels of each glyph row: a half-width glyph, or one half of a double-width one.
  std::uint8_t rows[kCellHeight];
  if (cell < 0x100) {
    const std::uint8_t* glyph = HalfWidthGlyph(static_cast<std::uint8_t>(cell));
    for (int y = 0; y < kCellHeight; ++y) rows[y] = glyph[y];
  } else {
    const std::uint16_t* glyph = FullWidthGlyph(static_cast<std::uint16_t>(cell & ~kRightHalf));
    const int shift = (cell & kRightHalf) != 0 ? 0 : 8;
    for (int y = 0; y < kCellHeight; ++y) rows[y] = static_cast<std::uint8_t>(glyph[y] >> shift);
  }
  const std::uint8_t invert = reverse ? 0xFF : 0x00;
  std::uint32_t* pixels =
      &frame.pixels[PixelIndex((column - 1) * kCellWidth, (row - 1) * kCellHeight)];
  for (int y = 0; y < kCellHeight; ++y, pixels += kScreenWidth) {
    const std::uint8_t bits = rows[y] ^ invert;
    if (bits == 0) continue;
    for (int x = 0; x < kCellWidth; ++x) {
      if (bits & (0x80 >> x)) pixels[x] = colour;
    }
  }
}

void DrawOutline(const ScreenOutline& outline,
                 const std::array<std::uint32_t, kPaletteSize>& colours, Frame& frame) {
  const auto plot = [&](int x, int y) {
    const bool colour = !outline.dashed || DashShowsColour(x, y);
    Plot(frame, x, y, colours[colour ? outline.colour & 15 : 0]);
  };
  for (int x = outline.left; x <= outline.right; ++x) {
    plot(x, outline.top);
    plot(x, outline.bottom);
  }
  for (int y = outline.top; y <= outline.bottom; ++y) {
    plot(outline.left, y);
    plot(outline.right, y);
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
  // Two pixels per lookup: this loop is most of the cost of a frame.
  std::array<std::uint64_t, 256> pairs;
  for (int i = 0; i < 256; ++i) {
    pairs[i] = colours[i & 15] | static_cast<std::uint64_t>(colours[i >> 4]) << 32;
  }
  const GraphicsPage& page = machine.pages[machine.shown_page];
  for (std::size_t i = 0; i < page.size(); i += 2) {
    const std::uint64_t pair = pairs[(page[i] & 15) | (page[i + 1] & 15) << 4];
    std::memcpy(&frame.pixels[i], &pair, sizeof pair);
  }
  for (const ScreenOutline& outline : machine.outlines) {
    if (outline.page == machine.shown_page) DrawOutline(outline, colours, frame);
  }

  const PointerDriver& pointer = machine.pointer;
  const bool shown = pointer.show_level >= 0;
  const int cursor_row = pointer.y / kCellHeight + 1;
  const int cursor_column = pointer.x / kCellWidth + 1;
  const bool blink_off = (now / kBlinkHalfPeriod) % 2 == 1;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const bool cursor =
          shown && pointer.text_cursor && row == cursor_row && column == cursor_column;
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
    if ((machine.text.attributes[i] & kTextBlink) != 0 && machine.text.characters[i] != ' ') {
      return (now / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
    }
  }
  return kForever;
}

}  // namespace bittiler
