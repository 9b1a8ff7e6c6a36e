// The costs that decide whether the editor feels instant: composing a frame, painting cells,
// repainting a whole 64 x 64 canvas, and clicks end to end through the headless host.
#include <benchmark/benchmark.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "program/program.h"

namespace bittiler {
namespace {

std::string SizeArgument(int size) {
  return std::to_string(size);
}

void BM_ComposeFullFrame(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  // A full text layer over the main screen, and the pointer shown.
  for (int row = 1; row <= kTextRows; ++row) {
    Locate(row, 1);
    SetTextColour(row % 8 + (row % 3 == 0 ? 8 : 0));
    PrintText(std::string(40, 'A') + "漢字かなカナ漢字かなカナ漢字かなカナ漢字かな");
  }
  TheMachine().pointer.show_level = 0;
  Frame frame;
  for (auto _ : state) {
    ComposeFrame(TheMachine(), 0, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_ComposeFullFrame)->Unit(benchmark::kMicrosecond);

void BM_FillCell(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Rig rig(RunEditor, RigOptions{{"--size", SizeArgument(size)}});
  int colour = 1;
  for (auto _ : state) {
    FillCell(size / 2, size / 2, colour);
    colour = colour % 15 + 1;
  }
}
BENCHMARK(BM_FillCell)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_RepaintAllCells64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  int colour = 0;
  for (auto _ : state) {
    for (int col = 0; col < 64; ++col) {
      for (int row = 0; row < 64; ++row) FillCell(row, col, (row + col + colour) & 15);
    }
    ++colour;
  }
}
BENCHMARK(BM_RepaintAllCells64)->Unit(benchmark::kMillisecond);

void BM_ThousandPaintClicks(benchmark::State& state) {
  for (auto _ : state) {
    Rig rig(RunEditor, RigOptions{{"--size", "16"}});
    for (int i = 0; i < 1000; ++i) rig.Click(20 + (i % 16) * 24, 20 + (i / 16 % 16) * 24);
  }
}
BENCHMARK(BM_ThousandPaintClicks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bittiler
