/*
 * Paints the picture in layers, each over the one before: graphics page, outlines, text cells,
 * input caret, arrow. An area is always painted again from the graphics up, so an old overlay
 * disappears without being undone. FrameComposer keeps a record of the overlays its frame shows;
 * each update compares that record with the machine, adds the differences to the machine's own
 * marks, composes the marked areas and then clears the marks.
 */
#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/font.h"
#include "platform/screen_outlines.h"

namespace bittiler {
namespace {

// Both bytes of a JIS code stop at 0x7E, which leaves bit 7 of the low byte free to tell the
// halves of a double-width character apart: 0x2421 is a left half, 0x24A1 its right half.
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

// Must match the length of the rows above: drawing runs to the end of each string, but the tiles
// to repaint are worked out from this width.
constexpr int kArrowWidth = 12;

bool Inside(const ChangedArea& area, int x, int y) {
  return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

void Plot(Frame& frame, const ChangedArea& clip, int x, int y, std::uint32_t colour) {
  if (!Inside(clip, x, y)) return;
  frame.pixels[PixelIndex(x, y)] = colour;
}

void DrawCell(const Machine& machine, int row, int column, bool blink_off, bool cursor,
              Frame& frame) {
  const std::size_t i = CellIndex(row, column);
  const std::uint16_t cell = machine.text.characters[i];
  int attribute = machine.text.attributes[i];
  // Reverse is flipped, not set, so that the cursor also stands out on a cell already reversed.
  // Blink is dropped, or the cursor would vanish with the text for half of each period.
  if (cursor)
    attribute = ((attribute ^ kTextReverse) & ~(kTextColourMask | kTextBlink)) | kTextCursorColour;
  const bool reverse = (attribute & kTextReverse) != 0;
  // A plain blank leaves the graphics showing. A reversed one has to go on, because inverting its
  // empty rows is what fills the cell.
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
    // The leftmost pixel is the top bit, so the left half is the high byte and needs the shift.
    const int shift = (cell & kRightHalf) != 0 ? 0 : 8;
    for (int y = 0; y < kCellHeight; ++y) rows[y] = static_cast<std::uint8_t>(glyph[y] >> shift);
  }
  // Only set bits are painted. Inverted, the ground around the character gets the colour and the
  // strokes let the graphics through.
  const std::uint8_t invert = reverse ? 0xFF : 0x00;
  // These writes are not clipped, unlike those through Plot: a cell is painted whole, which is why
  // an area has to end on cell edges.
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
                 const std::array<std::uint32_t, kPaletteSize>& colours, const ChangedArea& clip,
                 Frame& frame) {
  const auto plot = [&](int x, int y) {
    // The gaps of a dashed outline are painted in palette entry 0; they do not let the picture
    // through.
    const bool colour = !outline.dashed || DashShowsColour(x, y);
    Plot(frame, clip, x, y, colours[colour ? outline.colour & 15 : 0]);
  };
  // Only the stretch of each edge that crosses the clip: a selection can outline most of the
  // screen while a present composes a tile of it.
  const int first_x = std::max(outline.left, clip.x);
  const int last_x = std::min(outline.right, clip.x + clip.width - 1);
  for (int x = first_x; x <= last_x; ++x) {
    // Only x has been narrowed to the clip, so Plot still has to reject a top or bottom edge that
    // lies outside it.
    plot(x, outline.top);
    plot(x, outline.bottom);
  }
  const int first_y = std::max(outline.top, clip.y);
  const int last_y = std::min(outline.bottom, clip.y + clip.height - 1);
  for (int y = first_y; y <= last_y; ++y) {
    plot(outline.left, y);
    plot(outline.right, y);
  }
}

// The tiles an outline's four edges cross.
void MarkOutline(const ScreenOutline& outline, ChangedTiles& changed) {
  changed.Mark(outline.left, outline.top, outline.right, outline.top);
  changed.Mark(outline.left, outline.bottom, outline.right, outline.bottom);
  changed.Mark(outline.left, outline.top, outline.left, outline.bottom);
  changed.Mark(outline.right, outline.top, outline.right, outline.bottom);
}

void DrawArrow(int x, int y, const ChangedArea& clip, Frame& frame) {
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    for (int col = 0; kArrow[row][col] != '\0'; ++col) {
      const char c = kArrow[row][col];
      if (c == '#') Plot(frame, clip, x + col, y + row, 0xFF000000);
      if (c == '.') Plot(frame, clip, x + col, y + row, 0xFFFFFFFF);
    }
  }
}

}  // namespace

// The nibbles run green, red, blue from the top. Multiplying by 17 spreads 0-15 evenly over 0-255:
// 0x0F8 has red 15 and blue 8 and gives 0xFFFF0088.
std::uint32_t PaletteColour(std::uint16_t value) {
  const std::uint32_t green = (value >> 8) & 15, red = (value >> 4) & 15, blue = value & 15;
  return 0xFF000000u | (red * 17) << 16 | (green * 17) << 8 | (blue * 17);
}

void ComposeFrame(const Machine& machine, Micros now, Frame& frame) {
  ComposeFrameArea(machine, now, kFullFrame, frame);
}

void ComposeFrameArea(const Machine& machine, Micros now, const ChangedArea& area, Frame& frame) {
  std::array<std::uint32_t, kPaletteSize> colours;
  for (int i = 0; i < kPaletteSize; ++i) colours[i] = PaletteColour(machine.palette[i]);
  // Two pixels per lookup: this loop is most of the cost of a frame.
  std::array<std::uint64_t, 256> pairs;
  for (int i = 0; i < 256; ++i) {
    // The low nibble is the left pixel and goes in the low 32 bits, which a little-endian host
    // stores first. Pixels 3 and 5 look up entry 0x53.
    pairs[i] = colours[i & 15] | static_cast<std::uint64_t>(colours[i >> 4]) << 32;
  }
  const GraphicsPage& page = machine.pages[machine.shown_page];
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t end = PixelIndex(area.x + area.width, y);
    // Going two pixels at a time needs an even width, or the last pair would spill past the area;
    // areas made of whole cells have one.
    for (std::size_t i = PixelIndex(area.x, y); i < end; i += 2) {
      const std::uint64_t pair = pairs[(page[i] & 15) | (page[i + 1] & 15) << 4];
      std::memcpy(&frame.pixels[i], &pair, sizeof pair);
    }
  }
  for (const ScreenOutline& outline : machine.outlines) {
    if (outline.page == machine.shown_page) DrawOutline(outline, colours, area, frame);
  }

  const PointerDriver& pointer = machine.pointer;
  const bool shown = pointer.show_level >= 0;
  // Pixels count from 0, cells from 1: with cells 8 wide, x = 17 lies in column 3.
  const int cursor_row = pointer.y / kCellHeight + 1;
  const int cursor_column = pointer.x / kCellWidth + 1;
  const bool blink_off = (now / kBlinkHalfPeriod) % 2 == 1;
  const int last_row = (area.y + area.height - 1) / kCellHeight + 1;
  const int last_column = (area.x + area.width - 1) / kCellWidth + 1;
  for (int row = area.y / kCellHeight + 1; row <= last_row; ++row) {
    for (int column = area.x / kCellWidth + 1; column <= last_column; ++column) {
      const bool cursor =
          shown && pointer.text_cursor && row == cursor_row && column == cursor_column;
      DrawCell(machine, row, column, blink_off, cursor, frame);
    }
  }
  if (machine.input_caret) {
    const int left = (machine.text_column - 1) * kCellWidth;
    const int top = (machine.text_row - 1) * kCellHeight;
    for (int y = kCellHeight - 2; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        Plot(frame, area, left + x, top + y, kTextColours[7]);
      }
    }
  }
  if (shown && !pointer.text_cursor) DrawArrow(pointer.x, pointer.y, area, frame);
}

// The result is later than `now` even on a boundary: 1,200,000 gives 1,500,000, and 500,000 gives
// 1,000,000.
Micros NextBlinkChange(const Machine& machine, Micros now) {
  for (std::size_t i = 0; i < machine.text.attributes.size(); ++i) {
    if ((machine.text.attributes[i] & kTextBlink) != 0 && machine.text.characters[i] != ' ') {
      return (now / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
    }
  }
  return kForever;
}

FrameComposer::Overlays FrameComposer::OverlaysOf(const Machine& machine, Micros now) {
  Overlays overlays;
  const PointerDriver& pointer = machine.pointer;
  if (pointer.show_level >= 0) {
    if (pointer.text_cursor) {
      // Kept as a cell, not as pixels, so that moving the pointer within one cell counts as no
      // change.
      overlays.cursor_cell = {{pointer.y / kCellHeight + 1, pointer.x / kCellWidth + 1}};
    } else {
      overlays.arrow = {{pointer.x, pointer.y}};
    }
  }
  if (machine.input_caret) overlays.caret = {{machine.text_row, machine.text_column}};
  for (const ScreenOutline& outline : machine.outlines) {
    if (outline.page == machine.shown_page) overlays.outlines.push_back(outline);
  }
  overlays.blink_off = (now / kBlinkHalfPeriod) % 2 == 1;
  overlays.shown_page = machine.shown_page;
  overlays.palette = machine.palette;
  return overlays;
}

void FrameComposer::MarkDifferences(const Overlays& before, const Overlays& after,
                                    const Machine& machine, ChangedTiles& changed) {
  // Either change can alter pixels anywhere, so finer marks would add nothing.
  if (before.palette != after.palette || before.shown_page != after.shown_page) {
    changed.MarkAll();
    return;
  }
  const int arrow_height = static_cast<int>(kArrow.size());
  if (before.arrow != after.arrow) {
    // The old place is marked to wipe the arrow, the new one to draw it. The caret, the text
    // cursor and the outlines below follow the same rule.
    for (const auto& arrow : {before.arrow, after.arrow}) {
      if (arrow) {
        const auto [x, y] = *arrow;
        changed.Mark(x, y, x + kArrowWidth - 1, y + arrow_height - 1);
      }
    }
  }
  for (const auto& [was, is] :
       {std::pair(before.cursor_cell, after.cursor_cell), std::pair(before.caret, after.caret)}) {
    if (was == is) continue;
    if (was) MarkTextCell(changed, (*was)[0], (*was)[1]);
    if (is) MarkTextCell(changed, (*is)[0], (*is)[1]);
  }
  if (before.outlines != after.outlines) {
    for (const ScreenOutline& outline : before.outlines) MarkOutline(outline, changed);
    for (const ScreenOutline& outline : after.outlines) MarkOutline(outline, changed);
  }
  // If an even number of half periods passed since the last update, the phase is the same and the
  // frame is still right.
  if (before.blink_off != after.blink_off) {
    for (int row = 1; row <= kTextRows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        if ((machine.text.attributes[CellIndex(row, column)] & kTextBlink) != 0) {
          MarkTextCell(changed, row, column);
        }
      }
    }
  }
}

std::span<const ChangedArea> FrameComposer::Update(Machine& machine, Micros now) {
  Overlays overlays = OverlaysOf(machine, now);
  // With no earlier record there is nothing to compare, and the frame holds no picture yet.
  if (!shown_) {
    machine.changed.MarkAll();
  } else if (!(*shown_ == overlays)) {
    MarkDifferences(*shown_, overlays, machine, machine.changed);
  }
  // Has to come after the differences are marked and before the marks are cleared. The returned
  // span views this member, so it holds only until the next update.
  areas_ = machine.changed.Areas();
  for (const ChangedArea& area : areas_) ComposeFrameArea(machine, now, area, frame_);
  machine.changed.Clear();
  // Replaced last, since the comparison above needs the record of the previous picture.
  shown_ = std::move(overlays);
  return areas_;
}

}  // namespace bittiler
