// What a window host's present costs after the drawing of one click: the frame composed and
// compared only where the machine marked a change, beside the whole frame composed and compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/canvas.h"
#include "hosts/common/changed_area.h"
#include "hosts/headless/rig.h"
#include "platform/frame.h"
#include "platform/machine.h"
#include "program/program.h"

namespace bittiler {
namespace {

// Copies the changed areas into the frame that stands for what the window shows. Without this the
// next comparison would find old changes again along with the new one. Areas are not clipped, so
// they must lie within the frame.
void Keep(const Frame& frame, const std::vector<ChangedArea>& areas, Frame& shown) {
  for (const ChangedArea& area : areas) {
    for (int row = area.y; row < area.y + area.height; ++row) {
      const auto first = static_cast<std::ptrdiff_t>(row) * kScreenWidth + area.x;
      std::copy_n(frame.pixels.begin() + first, area.width, shown.pixels.begin() + first);
    }
  }
}

void BM_PresentACellOnlyWhereMarked(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  auto composer = std::make_unique<FrameComposer>();
  // Composes the start-up screen before timing, so that shown begins equal to it and the first
  // iteration finds just the cell.
  composer->Update(TheMachine(), 0);
  auto shown = std::make_unique<Frame>(composer->frame());
  int colour = 1;
  for (auto _ : state) {
    FillCell(32, 32, colour);
    // Runs from 1 to 15 and back to 1, so each fill differs from the one before and there is a
    // change to find.
    colour = colour % 15 + 1;
    // Update returns where it composed anew, and FindChangedTiles takes that to limit its
    // comparison.
    const auto changed = composer->Update(TheMachine(), 0);
    const std::vector<ChangedArea> areas = FindChangedTiles(*shown, composer->frame(), changed);
    Keep(composer->frame(), areas, *shown);
    benchmark::DoNotOptimize(areas.data());
  }
}
BENCHMARK(BM_PresentACellOnlyWhereMarked)->Unit(benchmark::kMicrosecond);

void BM_PresentACellComposingTheWholeFrame(benchmark::State& state) {
  Rig rig(RunEditor, RigOptions{{"--size", "64"}});
  auto frame = std::make_unique<Frame>();
  // The same start as in the benchmark above, so the two differ only in how they compose and
  // compare.
  ComposeFrame(TheMachine(), 0, *frame);
  auto shown = std::make_unique<Frame>(*frame);
  int colour = 1;
  for (auto _ : state) {
    FillCell(32, 32, colour);
    colour = colour % 15 + 1;
    ComposeFrame(TheMachine(), 0, *frame);
    // With no marked areas passed, the whole frames are compared.
    const std::vector<ChangedArea> areas = FindChangedTiles(*shown, *frame);
    Keep(*frame, areas, *shown);
    benchmark::DoNotOptimize(areas.data());
  }
}
BENCHMARK(BM_PresentACellComposingTheWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
