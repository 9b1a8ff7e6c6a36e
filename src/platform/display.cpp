/*
 * Draws points, lines, boxes and fills into the active graphics page of the shared Machine, and
 * sets its pages and palette. DrawBox is built on DrawLine and that on PutPixel, which clips and
 * marks pixel by pixel; FillBox and FloodFill write the page directly and mark one rectangle at
 * the end. Page and palette changes set frame_dirty without marking an area.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/text.h"

namespace bittiler {
namespace {

GraphicsPage& Active() {
  return TheMachine().pages[TheMachine().active_page];
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

void Touched() {
  TheMachine().frame_dirty = true;
}

void Touched(int left, int top, int right, int bottom) {
  MarkDrawn(TheMachine(), left, top, right, bottom);
}

// A stamp per pixel instead of a visited bitmap that would need clearing before every fill:
// the canvas repaint runs thousands of small fills in a row.
struct FillMarks {
  // The stamps start equal to generation, so before the first Begin each pixel would count as
  // seen.
  std::vector<std::uint32_t> stamps = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
  std::uint32_t generation = 0;

  void Begin() {
    // When the 32-bit counter wraps to 0, stamps left from earlier fills could match new
    // generations, so they are wiped and counting restarts at 1.
    if (++generation == 0) {
      std::fill(stamps.begin(), stamps.end(), 0);
      generation = 1;
    }
  }
  bool Seen(std::size_t i) const { return stamps[i] == generation; }
  void Mark(std::size_t i) { stamps[i] = generation; }
};

FillMarks& Marks() {
  static FillMarks marks;
  return marks;
}

}  // namespace

void SetPages(int active, int shown) {
  Machine& m = TheMachine();
  // Only the lowest bit counts: 2 selects page 0 and 3 selects page 1.
  m.active_page = active & 1;
  m.shown_page = shown & 1;
  Touched();
}

int ActivePage() {
  return TheMachine().active_page;
}

int ShownPage() {
  return TheMachine().shown_page;
}

void ClearScreen() {
  Active().fill(0);
  Touched(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  ClearText();
}

void PutPixel(int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  // Keeps the low four bits, so 16 is stored as 0 and -1 as 15.
  Active()[PixelIndex(x, y)] = static_cast<std::uint8_t>(colour & 15);
  Touched(x, y, x, y);
}

int GetPixel(int x, int y) {
  if (!OnScreen(x, y)) return -1;
  return Active()[PixelIndex(x, y)];
}

// Bresenham's method for all directions, both ends included. From (0,0) to (3,1) error starts at 3
// - 1 = 2, and the pixels are (0,0), (1,0), (2,1) and (3,1). Parts off the screen are still
// stepped through, but PutPixel drops them.
void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    PutPixel(x1, y1, colour);
    // Tested after the pixel is drawn, so a line whose ends coincide still gives one pixel.
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x1, y2, x2, y2, colour);
  DrawLine(x1, y1, x1, y2, colour);
  DrawLine(x2, y1, x2, y2, colour);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  // The corners may come in any order; they are sorted first and clipped after.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  if (left > right || top > bottom) return;
  GraphicsPage& page = Active();
  const auto value = static_cast<std::uint8_t>(colour & 15);
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(page.begin() + static_cast<std::ptrdiff_t>(PixelIndex(left, y)), right - left + 1,
                value);
  }
  Touched(left, top, right, bottom);
}

// Fills run by run outwards from the start, through the four direct neighbours. Only the border
// colour and the screen's edge stop it; other colours are painted over.
void FloodFill(int x, int y, int colour, int border) {
  if (!OnScreen(x, y)) return;
  GraphicsPage& page = Active();
  const auto fill = static_cast<std::uint8_t>(colour & 15);
  const auto stop = static_cast<std::uint8_t>(border & 15);
  FillMarks& marks = Marks();
  marks.Begin();
  // The stamp is needed besides the colour: a pixel already filled usually differs from the border
  // colour and would be taken as open again without end.
  auto open = [&](int px, int py) {
    const std::size_t i = PixelIndex(px, py);
    return page[i] != stop && !marks.Seen(i);
  };
  if (!open(x, y)) return;
  int filled_left = x, filled_top = y, filled_right = x, filled_bottom = y;

  struct Seed {
    int x, y;
  };
  // Kept between fills: the canvas repaint runs thousands of them.
  static std::vector<Seed> seeds;
  seeds.assign(1, Seed{x, y});
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    // Another run may have filled this seed's pixel since it was pushed.
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < kScreenWidth - 1 && open(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      const std::size_t i = PixelIndex(px, seed.y);
      marks.Mark(i);
      page[i] = fill;
    }
    filled_left = std::min(filled_left, left);
    filled_right = std::max(filled_right, right);
    filled_top = std::min(filled_top, seed.y);
    filled_bottom = std::max(filled_bottom, seed.y);
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        // One seed for each stretch of open pixels is enough, because the seed's own run is
        // widened both ways later. Open pixels at 3, 4, 5, 8 and 9 give seeds at 3 and 8.
        if (o && !in_run) seeds.push_back({px, ny});
        in_run = o;
      }
    }
  }
  Touched(filled_left, filled_top, filled_right, filled_bottom);
}

void SetPaletteEntry(int index, int value) {
  if (index < 0 || index >= kPaletteSize) return;
  // Drops what exceeds 12 bits: 0x1234 becomes 0x234.
  TheMachine().palette[index] = static_cast<std::uint16_t>(value & 0xFFF);
  Touched();
}

void ResetPalette() {
  SetPalette(kDefaultPalette);
}

void SetPalette(const Palette& palette) {
  for (int i = 0; i < kPaletteSize; ++i) {
    TheMachine().palette[i] = static_cast<std::uint16_t>(palette[i] & 0xFFF);
  }
  Touched();
}

Palette CurrentPalette() {
  return TheMachine().palette;
}

}  // namespace bittiler
