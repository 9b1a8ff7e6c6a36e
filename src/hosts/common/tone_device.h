// Where a window host sends the beeper's tones, so a host without sound of its own can borrow
// another's: the X11 host plays through the SDL host's audio device.
#pragma once

#include "platform/host.h"

namespace bittiler {

class ToneDevice {
 public:
  virtual ~ToneDevice() = default;

  virtual void Play(const Tone& tone, Micros now) = 0;
  // When CloseIfIdle will next have something to do; kForever while there is nothing to close.
  virtual Micros IdleDeadline() const = 0;
  // Lets the device go once it has been quiet for a while.
  virtual void CloseIfIdle(Micros now) = 0;
};

}  // namespace bittiler
