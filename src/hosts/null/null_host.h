// A host with no screen, input, sound or clock, for programs that use the machine without a user:
// fuzz targets and command-line tools. Time stands still and nothing ever arrives.
#pragma once

#include <filesystem>
#include <span>

#include "platform/host.h"

namespace bittiler {

class NullHost : public Host {
 public:
  explicit NullHost(std::filesystem::path working_directory);

  Micros Now() override { return 0; }
  std::int32_t ClockHundredths() override { return 0; }
  bool Poll(InputEvent&) override { return false; }
  void Wait(Micros, WaitKind) override {}
  void Present(const Frame&, std::span<const ChangedArea>) override {}
  void Play(const Tone&) override {}
  void WarpPointer(int, int) override {}
  std::filesystem::path WorkingDirectory() override { return working_directory_; }

 private:
  std::filesystem::path working_directory_;
};

}  // namespace bittiler
