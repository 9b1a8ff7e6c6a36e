#include "hosts/sdl/tone_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace bittiler {
namespace {

// Reopening costs a few milliseconds, so the device outlives short gaps between beeps.
constexpr Micros kKeepOpen = 5 * kMicrosPerSecond;
// Playing out at the end never holds the exit longer than this.
constexpr Uint32 kLongestPlayOutMillis = 3000;

// While SDL looks for a sound card: the sound libraries beneath it print a page of their own
// errors to stderr when there is none, and the editor says so itself in one line.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

ToneOutput::~ToneOutput() {
  PlayOut();
  Close();
}

void ToneOutput::Fill(void* self, std::uint8_t* bytes, int length) {
  auto& output = *static_cast<ToneOutput*>(self);
  output.stream_->Pull(reinterpret_cast<std::int16_t*>(bytes),
                       static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

void ToneOutput::Play(const Tone& tone, Micros now) {
  // Silence on a closed device is not worth opening it for.
  if (device_ == 0 && (!Audible(tone.hz, kToneSampleRate) || tone.duration <= 0)) return;
  if (device_ == 0 && !Open()) return;
  SDL_LockAudioDevice(device_);
  stream_->Queue(tone);
  const Micros pending = stream_->PendingSamples() * kMicrosPerSecond / kToneSampleRate;
  SDL_UnlockAudioDevice(device_);
  quiet_from_ = std::max(quiet_from_, now + pending);
}

Micros ToneOutput::IdleDeadline() const {
  return device_ == 0 ? kForever : quiet_from_ + kKeepOpen;
}

void ToneOutput::CloseIfIdle(Micros now) {
  if (device_ == 0 || now < IdleDeadline()) return;
  if (Idle()) {
    Close();
  } else {
    quiet_from_ = now;  // a device that fell far behind plays on
  }
}

bool ToneOutput::Open() {
  if (unavailable_) return false;
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    std::fprintf(stderr, "bittiler: no sound: %s\n", SDL_GetError());
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kToneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kToneBufferSamples;
  wanted.callback = Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device may pull in other sizes; the stream's lead-in follows what it really takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  quiet.reset();
  if (device_ == 0) {
    std::fprintf(stderr, "bittiler: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  buffer_samples_ = obtained.samples > 0 ? obtained.samples : kToneBufferSamples;
  stream_.emplace(kToneSampleRate, buffer_samples_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool ToneOutput::Idle() {
  SDL_LockAudioDevice(device_);
  const bool idle = stream_->Idle();
  SDL_UnlockAudioDevice(device_);
  return idle;
}

void ToneOutput::PlayOut() {
  if (device_ == 0) return;
  const Uint32 start = SDL_GetTicks();
  while (!Idle() && !SDL_TICKS_PASSED(SDL_GetTicks(), start + kLongestPlayOutMillis)) {
    SDL_Delay(5);
  }
  // The device still holds what it pulled last.
  SDL_Delay(static_cast<Uint32>(2 * buffer_samples_ * 1000 / kToneSampleRate));
}

void ToneOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  stream_.reset();
  // The backend keeps threads of its own while the subsystem is up.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace bittiler
