// Undo and redo end to end: a key through the headless host to the repainted canvas and the
// editor waiting again; and what a thousand steps of 64 x 64 pictures take in memory.
#include <benchmark/benchmark.h>

#include "core/canvas.h"
#include "core/editor_state.h"
#include "core/history.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "program/program.h"

namespace bittiler {
namespace {

void KeyWithCtrl(Rig& rig, char legend, std::uint8_t shift = kCtrlKey) {
  rig.Hold(shift);
  rig.Key(*KeyWordForLegend(legend));
}

// A 64 x 64 picture of no symmetry, drawn while the editor waits, then turned a quarter: every
// cell changes, so undo and redo repaint them all.
void PaintAndRotate(Rig& rig) {
  for (int row = 0; row < 64; ++row) {
    for (int col = 0; col < 64; ++col) {
      const int colour = (row * 7 + col * 3 + row * col) % 15 + 1;
      FillCell(row, col, colour);
      PutPixel(kPreviewX + col, kPreviewY + row, colour);
    }
  }
  ResetHistory();
  rig.Click(450, 263 + 16 * 4);  // rotate
}

void BM_UndoWholePicture64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  PaintAndRotate(rig);
  for (auto _ : state) {
    KeyWithCtrl(rig, 'Z');
    state.PauseTiming();
    KeyWithCtrl(rig, 'Y');
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoWholePicture64)->Unit(benchmark::kMillisecond);

void BM_RedoWholePicture64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  PaintAndRotate(rig);
  for (auto _ : state) {
    state.PauseTiming();
    KeyWithCtrl(rig, 'Z');
    state.ResumeTiming();
    KeyWithCtrl(rig, 'Y');
  }
}
BENCHMARK(BM_RedoWholePicture64)->Unit(benchmark::kMillisecond);

void BM_UndoOneStroke64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  rig.Click(200, 200);
  for (auto _ : state) {
    KeyWithCtrl(rig, 'Z');
    state.PauseTiming();
    KeyWithCtrl(rig, 'Y');
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoOneStroke64)->Unit(benchmark::kMillisecond);

// The history after a thousand strokes on a 64 x 64 picture, and one step more than it keeps.
void BM_ThousandStepsMemory64(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  for (std::size_t i = 0; i <= kUndoSteps; ++i) {
    rig.Click(kCanvasLeft + 3 + 6 * static_cast<int>(i % 64),
              kCanvasTop + 3 + 6 * static_cast<int>(i / 64 % 64));
  }
  HistoryFigures figures;
  for (auto _ : state) {
    figures = MeasureHistory();
    benchmark::DoNotOptimize(figures);
  }
  state.counters["steps"] = static_cast<double>(figures.steps);
  state.counters["bytes"] = static_cast<double>(figures.bytes);
  state.counters["bytes_per_step"] = static_cast<double>(figures.bytes) / figures.steps;
}
BENCHMARK(BM_ThousandStepsMemory64)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
