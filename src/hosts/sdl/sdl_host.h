/* The desktop host: a PC-98 screen in an SDL window, integer-scaled, with F11 or Alt+Enter for
 * desktop full screen. Mouse and keyboard become platform input, tones play as a square wave on
 * the first audio device SDL can open (none: silence), and waiting blocks in SDL's event wait
 * so an idle editor costs no CPU.
 *
 * Limits: one host per process, in real time only; pointer warps work only where the windowing
 * system allows them. Needs SDL 2.0.22 or later, included by the sources beside this one only:
 * this header stays free of SDL, so its users need no SDL headers.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace bittiler {

struct SdlHostOptions {
  int scale = 0;  // 0: 2, or the largest integer scale that fits the display
  bool fullscreen = false;
};

class SdlHost final : public Host {
 public:
  // nullptr, with `error` set, when there is no display or no window can be made.
  static std::unique_ptr<SdlHost> Open(const SdlHostOptions& options, std::string& error);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  Micros Now() override;
  std::int32_t ClockHundredths() override;
  bool Poll(InputEvent& event) override;
  void Wait(Micros until, WaitKind kind) override;
  void Present(const Frame& frame, std::span<const ChangedArea> changed) override;
  void Play(const Tone& tone) override;
  void WarpPointer(int x, int y) override;
  std::filesystem::path WorkingDirectory() override;
  void SetTitle(std::string_view title) override;
  // The window's icon, 0xAARRGGBB row by row.
  void SetIcon(std::span<const std::uint32_t> pixels, int width, int height);
  std::optional<std::filesystem::path> StateHome() override;

 private:
  struct State;
  explicit SdlHost(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace bittiler
