// What the MAG and Pi codecs cost on pictures of the editor's largest size and of the PC-98's
// whole screen: noise (little to copy), blocks (much), and flat (all of it).
#include <benchmark/benchmark.h>

#include <random>

#include "formats/mag_codec.h"
#include "formats/pi_codec.h"

namespace bittiler {
namespace {

enum Kind { kNoise, kBlocks, kFlat };

// Pixels start at colour 4 and the loop overwrites them for noise and blocks only, so a flat
// picture needs no case of its own.
IndexedPicture MadePicture(int width, int height, int kind) {
  // The fixed seed gives the same noise on every run, which keeps timings comparable.
  std::mt19937 random(98);
  IndexedPicture picture{width, height,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 4),
                         std::nullopt};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto& pixel = picture.pixels[static_cast<std::size_t>(y) * width + x];
      if (kind == kNoise) pixel = static_cast<std::uint8_t>(random() & 15);
      // Squares of 8 x 8 pixels in one colour each: at x 20, y 9 it is 2 * 3 + 1 * 5 = 11, and the
      // next square to the right has 14.
      if (kind == kBlocks) pixel = static_cast<std::uint8_t>((x / 8 * 3 + y / 8 * 5) & 15);
    }
  }
  return picture;
}

// The first argument is the side and the second the kind. A side of 640 stands for the 640 x 400
// screen; other sides give a square.
IndexedPicture PictureOf(const benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  return MadePicture(side == 640 ? 640 : side, side == 640 ? 400 : side,
                     static_cast<int>(state.range(1)));
}

void BM_EncodeMag(benchmark::State& state) {
  const IndexedPicture picture = PictureOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeMag(picture));
}

void BM_DecodeMag(benchmark::State& state) {
  // Encoded once, outside the timed loop, so that only decoding is measured.
  const auto file = EncodeMag(PictureOf(state));
  IndexedPicture picture;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeMag(file, picture, error));
}

void BM_EncodePi(benchmark::State& state) {
  const IndexedPicture picture = PictureOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(EncodePi(picture));
}

void BM_DecodePi(benchmark::State& state) {
  const auto file = EncodePi(PictureOf(state));
  IndexedPicture picture;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(DecodePi(file, picture, error));
}

// Sides 64 and 640 (640 x 400); kinds noise, blocks, flat.
#define PICTURES ArgsProduct({{64, 640}, {kNoise, kBlocks, kFlat}})->Unit(benchmark::kMicrosecond)
// PICTURES expands to calls chained on the registered benchmark: two sides by three kinds, six
// runs for each codec direction.
BENCHMARK(BM_EncodeMag)->PICTURES;
BENCHMARK(BM_DecodeMag)->PICTURES;
BENCHMARK(BM_EncodePi)->PICTURES;
BENCHMARK(BM_DecodePi)->PICTURES;

}  // namespace
}  // namespace bittiler
