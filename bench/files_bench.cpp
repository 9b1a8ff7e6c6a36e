// The file selector on large directories: reading and sorting the lists, and one key that
// scrolls the file box, at 1 000, 10 000 and 100 000 matching files.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "files/dlog_lists.h"
#include "files/file_select.h"
#include "hosts/headless/rig.h"
#include "platform/display.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/util_files.h"

namespace bittiler {
namespace {

// One folder per size, made once for the whole run and removed at its end: `files` pictures,
// a tenth as many sub-directories, and as many other files that do not match.
struct Folders {
  std::map<int, std::filesystem::path> made;
  ~Folders() {
    std::error_code error;
    for (const auto& [files, path] : made) std::filesystem::remove_all(path, error);
  }
} g_folders;

const std::filesystem::path& Directory(int files) {
  auto& path = g_folders.made[files];
  if (!path.empty()) return path;
  std::string pattern = (std::filesystem::temp_directory_path() / "bittiler-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path = pattern;
  char name[32];
  for (int i = 0; i < files; ++i) {
    std::snprintf(name, sizeof name, "P%06d.GRA", (i * 7919) % files);
    ::close(::open((path / name).c_str(), O_CREAT | O_WRONLY, 0644));
    std::snprintf(name, sizeof name, "n%06d.txt", i);
    ::close(::open((path / name).c_str(), O_CREAT | O_WRONLY, 0644));
  }
  for (int i = 0; i < files / 10; ++i) {
    std::snprintf(name, sizeof name, "D%05d", i);
    std::filesystem::create_directory(path / name);
  }
  return path;
}

void BM_BuildLists(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const auto& directory = Directory(files);
  Rig rig(
      [](const std::vector<std::string>&, Host& host) {
        ResetMachine(&host);
        return 0;
      },
      RigOptions{{}, directory});
  drives::Reset(directory);
  const std::string path = Util::CurDir(0);
  for (auto _ : state) {
    DlogMgr::BuildLists(path, "*.GRA");
    benchmark::DoNotOptimize(DlogMgr::Lists().LastFile);
  }
  state.counters["files"] = DlogMgr::Lists().LastFile + 1;
  state.counters["dirs"] = DlogMgr::Lists().LastDir + 1;
  DlogMgr::ReleaseLists();
}
BENCHMARK(BM_BuildLists)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int OpenSelector(const std::vector<std::string>&, Host& host) {
  ResetMachine(&host);
  drives::Reset(host.WorkingDirectory());
  DlogMgr::ResetModule();
  Mouse::MouseReset();
  for (;;) {
    SetPages(0, 0);
    DlogMgr::PrepareDialog();
    DlogMgr::FileSelect("*.GRA", "");
  }
}

// A → key that scrolls the file box by one list column, end to end through the headless host.
void BM_SelectorScrollKey(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  Rig rig(OpenSelector, RigOptions{{}, Directory(files)});
  const std::uint16_t right = KeyWordForScan(kScanRight);
  const std::uint16_t left = KeyWordForScan(kScanLeft);
  for (int i = 0; i < 2; ++i) rig.Key(right);
  bool forward = true;
  int steps = 0;
  for (auto _ : state) {
    rig.Key(forward ? right : left);
    if (++steps % 1000 == 0) forward = !forward;
  }
}
BENCHMARK(BM_SelectorScrollKey)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bittiler
