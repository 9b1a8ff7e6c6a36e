// The PC-98 beeper on the host's sound card: an SDL audio device whose callback pulls the shared
// tone stream. The device is opened at the first audible tone and closed again once it has been
// quiet for a while, so an editor that does not beep holds no audio device and no audio thread.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/common/tone_device.h"
#include "platform/host.h"
#include "platform/tone_stream.h"

namespace bittiler {

class ToneOutput final : public ToneDevice {
 public:
  ToneOutput() = default;
  // Lets what is queued play out first: the farewell's last tones sound after the window closes.
  ~ToneOutput() override;
  ToneOutput(const ToneOutput&) = delete;
  ToneOutput& operator=(const ToneOutput&) = delete;

  void Play(const Tone& tone, Micros now) override;
  // When CloseIfIdle will next have something to do; kForever while closed.
  Micros IdleDeadline() const override;
  void CloseIfIdle(Micros now) override;

 private:
  static void Fill(void* self, std::uint8_t* bytes, int length);
  bool Open();
  void Close();
  bool Idle();
  void PlayOut();

  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
  bool unavailable_ = false;  // opening failed once: stay silent rather than retry every tone
  std::optional<ToneStream> stream_;  // pulled by the callback, under the device's lock
  int buffer_samples_ = kToneBufferSamples;
  Micros quiet_from_ = 0;
};

}  // namespace bittiler
