#include "platform/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/machine.h"
#include "platform/timing.h"

namespace bittiler {
namespace {

constexpr Micros kBeepDuration = 100'000;

// The tone goes to the host at once, so its audio side has it before the one before ends; then
// the program waits, as the original did, until that one has ended and this one sounds.
void Start(int hz, Micros duration) {
  Machine& machine = TheMachine();
  // A sequence that starts from silence shows the screen first: a slow present of a new screen
  // must not come between two tones that follow each other.
  if (machine.tone_end <= Now()) PresentIfChanged();
  TheHost().Play({hz, duration});
  // Into silence it starts now, after the host had its say (it may have opened a device).
  const Micros start = std::max(machine.tone_end, Now());
  machine.tone_end = start + duration;
  PauseUntil(start);
}

}  // namespace

void PlayTone(int hz, double ticks) {
  Start(hz, static_cast<Micros>(std::llround(ticks / kTicksPerSecond * kMicrosPerSecond)));
}

void Beep() {
  Start(kBeepHz, kBeepDuration);
}

}  // namespace bittiler
