// The beeper: one tone at a time, each waiting for the one before to end.
#pragma once

namespace bittiler {

inline constexpr double kTicksPerSecond = 18.2;
inline constexpr int kBeepHz = 2000;

// Waits until the previous tone has ended, starts this one and returns at once.
void PlayTone(int hz, double ticks);
void Beep();

}  // namespace bittiler
