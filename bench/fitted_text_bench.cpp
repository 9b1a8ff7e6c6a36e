// What shortening a path to its field costs as the path grows: a name read from a file (a
// recovery copy's, a dropped file's) may be as long as the host allows, and longer when planted.
// Linear: each doubling of the length should about double the time.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fitted_text.h"

namespace bittiler {
namespace {

std::string PathOfLength(std::int64_t bytes) {
  std::string path = "A:\\";
  for (int folder = 0; static_cast<std::int64_t>(path.size()) < bytes; ++folder)
    path += "f" + std::to_string(folder) + "\\";
  return path + "cat16.GRA";
}

void BM_ShortenFromLeft(benchmark::State& state) {
  const std::string path = PathOfLength(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ShortenFromLeft(path, 30));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortenFromLeft)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
}  // namespace bittiler
