// The one interface between the emulated machine and whatever shows it: a real window or the
// headless test host. A host turns frames into pixels on a screen, delivers input, plays tones
// and owns time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bittiler {

using Micros = std::int64_t;
inline constexpr Micros kForever = INT64_MAX;
inline constexpr Micros kMicrosPerSecond = 1'000'000;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;

// 640 x 400 pixels as 0xAARRGGBB.
struct Frame {
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> pixels{};
};

// A rectangle of the screen, in screen pixels.
struct ChangedArea {
  int x = 0;
  int y = 0;
  int width = 0;  // 0: nothing
  int height = 0;

  bool Empty() const { return width == 0; }
};

inline constexpr ChangedArea kFullFrame{0, 0, kScreenWidth, kScreenHeight};

enum class MouseButton { Left, Right };

struct InputEvent {
  enum class Kind { PointerMove, ButtonDown, ButtonUp, Key, Text, Quit, Terminate, Drop };
  Kind kind = Kind::PointerMove;
  int x = 0;  // PointerMove: screen pixels, may lie outside the screen
  int y = 0;
  MouseButton button = MouseButton::Left;  // ButtonDown, ButtonUp
  std::uint16_t key_word = 0;              // Key: scan code << 8 | character code
  // Key, ButtonDown: the shift keys held at that moment, as the PC-98 keyboard's shift status
  // (kShiftKey, kCtrlKey of keyboard.h).
  std::uint8_t shift = 0;
  std::string text;  // Text: UTF-8 as typed; Drop: the file's host path
  int signal = 0;    // Terminate: the signal that asked (SIGTERM ...)
};

struct Tone {
  int hz = 0;
  Micros duration = 0;
};

// Why the program waits: for the user (input or a deadline) or for time itself to pass (a pause,
// a tone). The headless host stops between script steps only in the first kind.
enum class WaitKind { Input, Pause };

class Host {
 public:
  virtual ~Host() = default;

  virtual Micros Now() = 0;
  // Hundredths of a second since local midnight.
  virtual std::int32_t ClockHundredths() = 0;
  virtual bool Poll(InputEvent& event) = 0;
  // Blocks until an event is pending or `until` has come.
  virtual void Wait(Micros until, WaitKind kind) = 0;
  // `changed` holds every part of `frame` that may differ from the frame presented before (the
  // whole screen the first time); the rest is the same, so a host need look nowhere else.
  virtual void Present(const Frame& frame, std::span<const ChangedArea> changed) = 0;
  // Queues the tone behind those the host still has: they sound back to back, silence only when
  // none is left. The platform hands a tone over while the one before it still sounds.
  virtual void Play(const Tone& tone) = 0;
  // The emulated driver moved the pointer itself (reset, confinement).
  virtual void WarpPointer(int x, int y) = 0;
  virtual std::filesystem::path WorkingDirectory() = 0;
  virtual bool PointerDriverInstalled() { return true; }
  // A line for the user's terminal about something that went wrong: where the program was
  // started from, that is stderr.
  virtual void ReportProblem(std::string_view line);
  // The window's title, for hosts that have a window.
  virtual void SetTitle(std::string_view title) { (void)title; }
  // Where the program may keep state between runs, as $XDG_STATE_HOME names it; none: keep none.
  virtual std::optional<std::filesystem::path> StateHome() { return std::nullopt; }
  virtual void NoteFileOperation(std::string_view operation, std::string_view path) {
    (void)operation;
    (void)path;
  }
  // The file at `path` has just been written or deleted. A host whose disk lives elsewhere (the
  // browser's storage) has the change there before this returns, so that what the program then
  // calls done outlasts a reload; it throws a RunTimeError when it cannot.
  virtual void KeepFile(std::string_view path) { (void)path; }
};

}  // namespace bittiler
