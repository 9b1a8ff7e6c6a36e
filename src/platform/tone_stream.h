// The audio side of the beeper, shared by every host with a sound card: the tones the program
// queued, turned into a square wave for a device that pulls a buffer at a time. Queued tones play
// back to back; each is rounded to whole samples once, the rounding carried on to the next, so a
// long sequence keeps its length. Silence comes only when the queue is empty.
//
// A device pulls ahead of what it plays, and the program hands a tone over only one tone before
// it is due. So a sequence that starts from silence starts after a lead-in of two buffers: one
// for the pull ahead, one for a device clock a little faster than the program's and for late
// wake-ups. After that every tone is in the queue before the device needs it.
//
// Not thread-safe: a host whose device pulls on another thread serialises the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/host.h"

namespace bittiler {

inline constexpr int kToneSampleRate = 22050;
// About 23 ms: a short beep must not wait long to start.
inline constexpr int kToneBufferSamples = 512;
// A square wave is loud: a sixth of full scale is about a system beep.
inline constexpr std::int16_t kToneAmplitude = 5000;

// A tone nobody could hear plays as silence of its length.
bool Audible(int hz, int sample_rate);

class ToneStream {
 public:
  // `buffer_samples`: how many samples the device takes at a time.
  ToneStream(int sample_rate, int buffer_samples);

  void Queue(const Tone& tone);
  // The next `count` samples, signed 16-bit mono.
  void Pull(std::int16_t* out, std::size_t count);
  // Nothing is queued or still to come: every further pull is silence.
  bool Idle() const { return queue_.empty() && lead_in_left_ == 0; }
  // Samples still to come before the stream falls silent.
  std::int64_t PendingSamples() const;

 private:
  struct Queued {
    int hz;
    std::int64_t samples;
  };

  int sample_rate_;
  std::int64_t lead_in_;
  std::deque<Queued> queue_;
  std::int64_t lead_in_left_ = 0;
  bool silent_ = true;  // the last pull ran out of tones, so the next one starts a sequence
  // The sequence so far: its length as queued and the whole samples given to it.
  Micros sequence_micros_ = 0;
  std::int64_t sequence_samples_ = 0;
  // The square wave's phase in [0, 2 * sample_rate): the first half is high. It runs on across
  // tones, so a change of pitch never clicks.
  std::int64_t phase_ = 0;
};

}  // namespace bittiler
