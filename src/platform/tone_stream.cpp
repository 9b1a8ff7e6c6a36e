/*
 * Queue turns durations into whole samples and Pull spends them: first the lead-in, then the tones
 * in order, then silence. Both share the queue, the phase and the silent flag, which Pull sets
 * when it runs dry and Queue clears as it starts a new sequence.
 */
#include "platform/tone_stream.h"

#include <algorithm>

namespace bittiler {
namespace {

constexpr int kLowestAudibleHz = 20;

}  // namespace

bool Audible(int hz, int sample_rate) {
  return hz >= kLowestAudibleHz && hz < sample_rate / 2;
}

ToneStream::ToneStream(int sample_rate, int buffer_samples)
    : sample_rate_(sample_rate), lead_in_(2 * static_cast<std::int64_t>(buffer_samples)) {}

void ToneStream::Queue(const Tone& tone) {
  // If the last tone ended exactly with a buffer, no pull has run dry yet, so the next tone joins
  // the old sequence without a lead-in.
  if (silent_ && Idle()) {
    sequence_micros_ = 0;
    sequence_samples_ = 0;
    phase_ = 0;
    lead_in_left_ = lead_in_;
    silent_ = false;
  }
  sequence_micros_ += std::max<Micros>(tone.duration, 0);
  // The end of the whole sequence is rounded, not each tone: at 22050 Hz three tones of 100
  // microseconds end at samples 2, 4 and 7, so they get 2, 2 and 3.
  const std::int64_t end =
      (sequence_micros_ * sample_rate_ + kMicrosPerSecond / 2) / kMicrosPerSecond;
  const std::int64_t samples = end - sequence_samples_;
  sequence_samples_ = end;
  if (samples > 0) queue_.push_back({tone.hz, samples});
}

void ToneStream::Pull(std::int16_t* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const auto room = static_cast<std::int64_t>(count - done);
    if (lead_in_left_ > 0) {
      const std::int64_t n = std::min(lead_in_left_, room);
      std::fill_n(out + done, n, std::int16_t{0});
      lead_in_left_ -= n;
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (queue_.empty()) {
      std::fill_n(out + done, room, std::int16_t{0});
      silent_ = true;
      return;
    }
    Queued& tone = queue_.front();
    const std::int64_t n = std::min(tone.samples, room);
    if (Audible(tone.hz, sample_rate_)) {
      // Doubling both step and period keeps the half-way point a whole number, even at an odd
      // sample rate.
      const std::int64_t step = 2 * static_cast<std::int64_t>(tone.hz);
      for (std::int64_t i = 0; i < n; ++i) {
        out[done + static_cast<std::size_t>(i)] =
            phase_ < sample_rate_ ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
        phase_ += step;
        if (phase_ >= 2 * sample_rate_) phase_ -= 2 * sample_rate_;
      }
    } else {
      std::fill_n(out + done, n, std::int16_t{0});
    }
    tone.samples -= n;
    done += static_cast<std::size_t>(n);
    if (tone.samples == 0) queue_.pop_front();
  }
}

std::int64_t ToneStream::PendingSamples() const {
  std::int64_t pending = lead_in_left_;
  for (const Queued& tone : queue_) pending += tone.samples;
  return pending;
}

}  // namespace bittiler
