#include "platform/host/sdl/tone_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace bittiler {
namespace {

constexpr int kLowestAudibleHz = 20;
// A square wave is loud: a sixth of full scale is about a system beep.
constexpr std::int16_t kAmplitude = 5000;
// Reopening costs a few milliseconds, so the device outlives short gaps between beeps.
constexpr Micros kKeepOpen = 5 * kMicrosPerSecond;

}  // namespace

std::vector<std::int16_t> SquareWave(int hz, Micros duration, int sample_rate) {
  if (hz < kLowestAudibleHz || hz >= sample_rate / 2 || duration <= 0) return {};
  const auto count =
      static_cast<std::size_t>((duration * sample_rate + kMicrosPerSecond / 2) / kMicrosPerSecond);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Half-periods counted exactly, so long tones keep their pitch.
    const auto half_period = static_cast<std::int64_t>(i) * 2 * hz / sample_rate;
    samples[i] = half_period % 2 == 0 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
  }
  return samples;
}

ToneOutput::~ToneOutput() {
  Close();
}

void ToneOutput::Play(const Tone& tone, Micros now) {
  const std::vector<std::int16_t> samples = SquareWave(tone.hz, tone.duration, kToneSampleRate);
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
  if (samples.empty()) return;
  if (device_ == 0 && !Open()) return;
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  quiet_from_ = std::max(quiet_from_, now + tone.duration);
}

Micros ToneOutput::IdleDeadline() const {
  return device_ == 0 ? kForever : quiet_from_ + kKeepOpen;
}

void ToneOutput::CloseIfIdle(Micros now) {
  if (device_ != 0 && now >= IdleDeadline()) Close();
}

bool ToneOutput::Open() {
  if (unavailable_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bittiler: no sound: %s\n", SDL_GetError());
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kToneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 23 ms: a short beep must not wait long to start
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "bittiler: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void ToneOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The backend keeps threads of its own while the subsystem is up.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace bittiler
