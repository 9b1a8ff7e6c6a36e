// The clock and the program's waits. Every wait goes through the host, so an idle
// program costs nothing and the headless host can run on a virtual clock.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace bittiler {

// The counted pauses of the original, as times.
inline constexpr Micros kChoicePanelPause = 250'000;
inline constexpr Micros kDeleteMessagePause = 1'000'000;
inline constexpr Micros kDoubleClickWindow = 400'000;
// A list scroll repeats no faster than this while its press is held (a menu command never does).
inline constexpr Micros kHeldButtonRepeat = 400'000;

Micros Now();
// Seconds since midnight, in hundredths.
double Clock();

// Shows the screen if it changed since it was last shown; every wait does so first.
void PresentIfChanged();

// Lets time pass. The pause reads nothing: a press made and let go inside it is lost, and a
// button still down when it ends is down for the next reading.
void Pause(Micros duration);
void PauseUntil(Micros until);
// Blocks until input arrives or `until` has come, then takes the input in.
void WaitForInput(Micros until = kForever);

// While one lives, a poll that sees nothing new blocks no later than `until`.
class PollDeadline {
 public:
  explicit PollDeadline(Micros until);
  ~PollDeadline();
  PollDeadline(const PollDeadline&) = delete;
  PollDeadline& operator=(const PollDeadline&) = delete;

 private:
  Micros previous_;
};

// One per busy loop of the original: Next() at the top of each pass blocks while nothing has
// happened since the previous pass (no input, no wake-up), so polling costs nothing.
class IdlePoll {
 public:
  void Next();

 private:
  bool first_ = true;
  std::uint64_t seen_ = 0;
};

}  // namespace bittiler
