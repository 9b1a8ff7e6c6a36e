// The beeper: a queue of tones that sound back to back.
#pragma once

namespace bittiler {

inline constexpr double kTicksPerSecond = 18.2;
inline constexpr int kBeepHz = 2000;

// Queues the tone, waits until the previous tone has ended and returns as this one starts.
void PlayTone(int hz, double ticks);
void Beep();

}  // namespace bittiler
