#include "platform/sound.h"

#include <cmath>

#include "platform/machine.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr Micros kBeepDuration = 100'000;

void Start(int hz, Micros duration) {
  PauseUntil(TheMachine().tone_end);
  TheHost().Play({hz, duration});
  TheMachine().tone_end = Now() + duration;
}

}  // namespace

void PlayTone(int hz, double ticks) {
  Start(hz, static_cast<Micros>(std::llround(ticks / kTicksPerSecond * kMicrosPerSecond)));
}

void Beep() {
  Start(kBeepHz, kBeepDuration);
}

}  // namespace bittiler
