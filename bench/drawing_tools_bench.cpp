// The drawing tools at the largest picture: the whole 64 x 64 picture filled, and a shape that
// follows the pointer, from the move or the key to the repainted canvas through the headless host.
#include <benchmark/benchmark.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/flood_area.h"
#include "core/shape_draft.h"
#include "core/tool_canvas.h"
#include "hosts/headless/rig.h"
#include "platform/keyboard.h"
#include "program/program.h"

namespace bittiler {
namespace {

// The middle of cell (row, col) at 64 x 64, 6 screen pixels a cell.
int CellMiddle(int index) {
  return 10 + index * 6 + 3;
}

// The area alone, worked out on a blank picture.
void BM_FloodAreaWhole64(benchmark::State& state) {
  const PictureState blank(64);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloodArea(blank, {31, 31}, Connectivity::Four, PictureEdges::Stop));
  }
}
BENCHMARK(BM_FloodAreaWhole64)->Unit(benchmark::kMicrosecond);

// The fill as the tool does it: the area found and every one of its 4096 cells and preview
// pixels painted, in a colour other than the last each time.
void BM_FillWholePicture64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  int colour = 1;
  for (auto _ : state) {
    FillAt({20, 40}, colour, Connectivity::Four, DrawingMode::Plain);
    colour = colour % 15 + 1;
  }
}
BENCHMARK(BM_FillWholePicture64)->Unit(benchmark::kMicrosecond);

// An ellipse dragged over the 64 x 64 canvas: each iteration is one pointer move, taken in by
// the host and the program, the shape drawn anew and the canvas repainted where it changed.
void BM_ShapeFollowsThePointer64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  rig.Key(*KeyWordForLegend('E'));
  rig.Move(CellMiddle(5), CellMiddle(5));
  rig.Press();
  int step = 0;
  for (auto _ : state) {
    const int corner = 20 + step % 40;
    rig.Move(CellMiddle(corner), CellMiddle(63 - corner / 2));
    ++step;
  }
  rig.Release();
}
BENCHMARK(BM_ShapeFollowsThePointer64)->Unit(benchmark::kMicrosecond);

// The same with the keyboard: a filled rectangle begun by Space and grown by the arrows.
void BM_ShapeFollowsTheArrowKeys64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  rig.Key(*KeyWordForLegend('R'));
  rig.Hold(kShiftKey);
  rig.Key(*KeyWordForLegend('R'));
  rig.Hold(0);
  rig.Key(KeyWordForScan(kScanSpace));
  int step = 0;
  for (auto _ : state) {
    // Out to the far corner and back, so every step redraws a different rectangle.
    rig.Key(KeyWordForScan(step / 60 % 2 == 0 ? kScanRight : kScanLeft));
    ++step;
  }
}
BENCHMARK(BM_ShapeFollowsTheArrowKeys64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
