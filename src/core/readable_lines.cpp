/*
 * Measures how far palette entries lie from the background, entry 0, and picks the colours of the
 * grid and the menu lines from that. The grid's colour lives in the editor state, the menu's in a
 * variable here; both are chosen together, and after a palette change the lines are redrawn if
 * either came out different.
 */
#include "core/readable_lines.h"

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/main_screen.h"

namespace bittiler {
namespace {

int g_menu_colour = kMenuLineColour;

int Level(std::uint16_t entry, int shift) {
  return (entry >> shift) & 0x0F;
}

}  // namespace

int LevelDistance(std::uint16_t a, std::uint16_t b) {
  const int green = Level(a, 8) - Level(b, 8);
  const int red = Level(a, 4) - Level(b, 4);
  const int blue = Level(a, 0) - Level(b, 0);
  // Five levels of green alone give 4 * 25 = 100, which just reaches kReadableDistance.
  return 4 * green * green + 3 * red * red + 2 * blue * blue;
}

int ReadableColour(const Palette& palette, int wanted) {
  if (LevelDistance(palette[wanted], palette[0]) >= kReadableDistance) return wanted;
  // Starting from the wanted entry means another must lie strictly further off to replace it; if
  // all entries equal the background, the wanted one stays.
  int best = wanted;
  int best_distance = LevelDistance(palette[wanted], palette[0]);
  for (int entry = 1; entry < kPaletteSize; ++entry) {
    const int distance = LevelDistance(palette[entry], palette[0]);
    if (distance > best_distance) {
      best = entry;
      best_distance = distance;
    }
  }
  return best;
}

int MenuColour() {
  return g_menu_colour;
}

void ChooseLineColours() {
  const Palette palette = CurrentPalette();
  Editor().GridColour = ReadableColour(palette, kStartGridColour);
  g_menu_colour = ReadableColour(palette, kMenuLineColour);
}

void KeepLinesReadable() {
  EditorState& e = Editor();
  const int grid = e.GridColour;
  const int menu = g_menu_colour;
  ChooseLineColours();
  if (e.GridColour == grid && g_menu_colour == menu) return;
  DrawMainScreenLines();
}

}  // namespace bittiler
