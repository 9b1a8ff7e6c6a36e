// The tiled view: the whole view redrawn at 64 x 64, as T draws it, and one step of a stroke in
// it end to end through the headless host.
#include <benchmark/benchmark.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/tiled_view.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "program/program.h"

namespace bittiler {
namespace {

void BM_RedrawTiledView64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  // No pixel of colour 0, which the drawing would skip.
  for (int row = 0; row < 64; ++row) {
    for (int col = 0; col < 64; ++col) PaintPixel(row, col, (row * 7 + col) % 15 + 1);
  }
  rig.Key(*KeyWordForLegend('T'));
  for (auto _ : state) {
    ClearTiledView();
    DrawTiledView();
  }
}
BENCHMARK(BM_RedrawTiledView64)->Unit(benchmark::kMicrosecond);

// The held pointer moves one pixel of the picture each step, across all three copies and back.
void BM_TiledStrokeStep(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Rig rig(RunEditor, RigOptions{{"--size", std::to_string(size)}});
  rig.Key(*KeyWordForLegend('T'));
  const int scale = TileScale(size);
  const int across = kTileCopies * size;
  const int y = kTilesTop + across * scale / 2;
  rig.Move(kTilesLeft + scale / 2, y);
  rig.Press();
  int step = 0;
  for (auto _ : state) {
    ++step;
    const int pixel = step % (2 * across) < across ? step % across : across - 1 - step % across;
    rig.Move(kTilesLeft + pixel * scale + scale / 2, y);
  }
  rig.Release();
}
BENCHMARK(BM_TiledStrokeStep)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
