/* The desktop host on X11 without a toolkit: a PC-98 screen in an xcb window, integer-scaled,
 * centred, F11 or Alt+Enter for full screen. Presents only the changed part of the frame,
 * scaled here and handed over through MIT-SHM where the server shares memory (a plain image
 * request otherwise), and never waits for the server between an input event and its pixels.
 * Keys go by their XKB legend, through the input method XMODIFIERS names (XIM) where there is
 * one; files dropped on the window arrive by XDND. Tones go to the ToneDevice given, or nowhere.
 *
 * Limits: one host per process, in real time only; TrueColor displays of 24 bits and the
 * client's byte order only (Open says so, and the front end falls back to the SDL host); the
 * input method composes in a window of its own. This header stays free of xcb, so its users
 * need no X headers.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "hosts/common/tone_device.h"
#include "platform/host.h"

namespace bittiler {

struct X11HostOptions {
  int scale = 0;  // 0: 2, or the largest integer scale that fits the display
  bool fullscreen = false;
};

class X11Host final : public Host {
 public:
  // nullptr, with `error` set, when there is no X display or it cannot show the screen.
  static std::unique_ptr<X11Host> Open(const X11HostOptions& options,
                                       std::unique_ptr<ToneDevice> tones, std::string& error);
  ~X11Host() override;
  X11Host(const X11Host&) = delete;
  X11Host& operator=(const X11Host&) = delete;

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
  explicit X11Host(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace bittiler
