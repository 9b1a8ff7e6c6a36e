// What the recovery copy costs: following the picture at every pass of the main loop (a
// snapshot of the preview, compared with the copy), and one atomic write of a 64 x 64 copy with
// its fsyncs, on the disk the benchmark runs on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/canvas.h"
#include "core/recovery.h"
#include "formats/picture_file.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "platform/image_block.h"
#include "program/program.h"
#include "store/recovery_store.h"

namespace bittiler {
namespace {

namespace fs = std::filesystem;

fs::path TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "bittiler-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void BM_FollowPicture64(benchmark::State& state) {
  const fs::path home = TemporaryFolder();
  {
    RigOptions options{{"--size", "64"}};
    options.state_home = home;
    Rig rig(RunEditor, options);
    rig.Click(kCanvasLeft + 3, kCanvasTop + 3);  // unsaved from here on
    int colour = 1;
    for (auto _ : state) {
      PutPixel(kPreviewX + 5, kPreviewY + 5, colour);  // a change at every pass
      colour = colour % 15 + 1;
      FollowPicture();
    }
  }
  fs::remove_all(home);
}
BENCHMARK(BM_FollowPicture64)->Unit(benchmark::kMicrosecond);

void BM_WriteCopy64(benchmark::State& state) {
  const fs::path home = TemporaryFolder();
  {
    std::string error;
    auto store = recovery::Store::Open(recovery::FolderUnder(home), error);
    if (!store) {
      state.SkipWithError(error.c_str());
      return;
    }
    PictureBuffer block{};
    block[0] = block[1] = 64;
    const recovery::Record record{64, 7, "cat", "A:\\cat64.GRA", EncodePictureFile(block)};
    for (auto _ : state) {
      if (!store->Write(record, error)) state.SkipWithError(error.c_str());
    }
  }
  fs::remove_all(home);
}
BENCHMARK(BM_WriteCopy64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bittiler
