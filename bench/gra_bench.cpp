// bittiler-gra's conversions in memory, one picture an iteration: the cost per file of a large
// batch, without the disk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "gra/conversion.h"

namespace {

using bittiler::IndexedPicture;

// Fills a square picture from a linear congruential generator with a fixed seed, so every run
// converts the same pixels.
IndexedPicture Noise(int side) {
  IndexedPicture picture{
      side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side), std::nullopt};
  std::uint32_t state = 0x2545F491u;
  for (auto& colour : picture.pixels) {
    state = state * 1664525u + 1013904223u;
    // The top four bits give a colour from 0 to 15. The low bits would make poor noise: the lowest
    // one merely alternates.
    colour = static_cast<std::uint8_t>(state >> 28);
  }
  return picture;
}

// The file is encoded before the loop, so the time covers reading it and writing the PNG.
void PictureFileToPng(benchmark::State& state) {
  const auto file = bittiler::gra::EncodePicture(Noise(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto png = bittiler::gra::PictureToPng(bittiler::gra::ReadPicture(file), 1);
    benchmark::DoNotOptimize(png.data());
  }
  // One picture an iteration, so the reported items per second are pictures per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PictureFileToPng)->Arg(16)->Arg(32)->Arg(64);

void PngToPictureFile(benchmark::State& state) {
  const auto png = bittiler::gra::PictureToPng(Noise(static_cast<int>(state.range(0))), 1);
  for (auto _ : state) {
    // Both halves are timed, the PNG's decoding and the picture file's encoding.
    auto file = bittiler::gra::EncodePicture(bittiler::gra::PngToPicture(png, false).picture);
    benchmark::DoNotOptimize(file.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PngToPictureFile)->Arg(16)->Arg(32)->Arg(64);

// Here the argument is the scale, while the side stays 64.
void ScaledPictureToPng(benchmark::State& state) {
  const IndexedPicture picture = Noise(64);
  for (auto _ : state) {
    auto png = bittiler::gra::PictureToPng(picture, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(png.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScaledPictureToPng)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
