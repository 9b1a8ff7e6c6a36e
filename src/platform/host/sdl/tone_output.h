// The PC-98 beeper on the host's sound card: square waves queued on an SDL audio device that is
// opened at the first audible tone and closed again once it has been quiet for a while, so an
// editor that does not beep holds no audio device and no audio thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace bittiler {

inline constexpr int kToneSampleRate = 22050;

// Signed 16-bit mono samples of a square wave; empty for a tone nobody could hear.
std::vector<std::int16_t> SquareWave(int hz, Micros duration, int sample_rate);

class ToneOutput {
 public:
  ToneOutput() = default;
  ~ToneOutput();
  ToneOutput(const ToneOutput&) = delete;
  ToneOutput& operator=(const ToneOutput&) = delete;

  void Play(const Tone& tone, Micros now);
  // When CloseIfIdle will next have something to do; kForever while closed.
  Micros IdleDeadline() const;
  void CloseIfIdle(Micros now);

 private:
  bool Open();
  void Close();

  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
  bool unavailable_ = false;  // opening failed once: stay silent rather than retry every tone
  Micros quiet_from_ = 0;
};

}  // namespace bittiler
