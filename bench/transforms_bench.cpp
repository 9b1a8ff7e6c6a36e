// Every picture transform of a 64 x 64 picture: staging, the pixel-by-pixel write-back into the
// preview and 4096 cells, and the blanking of the scratch area. Each should stay well under 2 ms.
#include <benchmark/benchmark.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "program/program.h"
#include "transforms/flip.h"
#include "transforms/rescale.h"
#include "transforms/rotate.h"
#include "transforms/transform_pass.h"

namespace bittiler {
namespace {

void DrawScrambledPicture() {
  const int size = Editor().PictureSize;
  unsigned state = 1;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      state = state * 1103515245u + 12345u;
      FillCell(row, col, static_cast<int>((state >> 16) & 15));
      PutPixel(kPreviewX + col, kPreviewY + row, static_cast<int>((state >> 16) & 15));
    }
  }
}

template <void (*Transform)()>
void BM_Transform64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  DrawScrambledPicture();
  for (auto _ : state) Transform();
}

void Recolour() {
  TransformPass(CopyEveryPixel, {5, 9});
}

BENCHMARK(BM_Transform64<FlipVertical>)->Name("FlipVertical64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<FlipHorizontal>)->Name("FlipHorizontal64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<RotatePicture>)->Name("Rotate64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<EnlargePicture>)->Name("Enlarge64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<WidenPicture>)->Name("Stretch64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<ShrinkPicture>)->Name("Shrink64")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Transform64<Recolour>)->Name("ColourChangePass64")->Unit(benchmark::kMicrosecond);

// The size change as a user runs it: the menu click, the panel and the rebuild of the screen.
void BM_SizeChange64ThroughTheMenu(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  DrawScrambledPicture();
  for (auto _ : state) {
    rig.Click(450, 359);
    rig.Click(560, 230);
  }
}
BENCHMARK(BM_SizeChange64ThroughTheMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
