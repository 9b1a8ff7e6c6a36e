/*
 * Runs the program and its driver in strict turns: turn_, guarded by mutex_, says whose it is, and
 * the other side blocks. The program moves the virtual clock through Wait, which also pulls the
 * audio that falls due, and hands the turn back once nothing is scheduled up to the horizon. The
 * timeline, clock and logs have no lock of their own, so the driver may touch them only during its
 * turn. A program thread begins with ProgramStarted and, unless shut down, finishes with
 * ProgramEnded; otherwise RunUntilIdle would wait for ever.
 */
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bittiler {
namespace {

// The virtual day starts at noon, far from midnight's wrap.
constexpr std::int32_t kNoonHundredths = 12 * 60 * 60 * 100;

}  // namespace

HeadlessHost::HeadlessHost(std::filesystem::path working_directory, bool pointer_driver,
                           std::optional<std::filesystem::path> state_home)
    : working_directory_(std::move(working_directory)),
      pointer_driver_(pointer_driver),
      state_home_(std::move(state_home)) {}

Micros HeadlessHost::Now() {
  return now_;
}

std::int32_t HeadlessHost::ClockHundredths() {
  return kNoonHundredths + static_cast<std::int32_t>(now_ / 10'000);
}

// With a budget of 3 the fourth step throws. The count starts again before the throw.
void HeadlessHost::CountStep() {
  if (++steps_since_wait_ <= step_budget_) return;
  steps_since_wait_ = 0;
  throw NeverWaits("the program made " + std::to_string(step_budget_) +
                   " polls and pauses without waiting for the user");
}

bool HeadlessHost::Poll(InputEvent& event) {
  CountStep();
  // Polling does not move the clock, so an event stays hidden until a wait has reached its time.
  if (timeline_.empty() || timeline_.front().at > now_) return false;
  event = std::move(timeline_.front().event);
  timeline_.pop_front();
  if (event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp) {
    buttons_down_[event.button == MouseButton::Left ? 0 : 1] =
        event.kind == InputEvent::Kind::ButtonDown;
  }
  return true;
}

// Ends early at the first event due by `until`, so the caller must poll and look at the clock
// again. With no event due, a pause may run past the horizon unless a button is held, while a wait
// for the user stops there and hands back. The loop then starts over, since the driver may have
// added events or moved the horizon.
void HeadlessHost::Wait(Micros until, WaitKind kind) {
  if (kind == WaitKind::Pause) {
    CountStep();
  } else {
    steps_since_wait_ = 0;
  }
  for (;;) {
    if (!timeline_.empty() && timeline_.front().at <= until) {
      AdvanceTo(timeline_.front().at);
      return;
    }
    // Time passes for a held button only as the script lets it: a program that pauses again
    // and again while the button is down must not run the clock on for ever.
    const bool held = buttons_down_[0] || buttons_down_[1];
    // With the horizon at 100, a pause until 300 goes straight to 300 if no button is held; with
    // one held it stops at 100 and hands back.
    if (kind == WaitKind::Pause && until != kForever && (until <= horizon_ || !held)) {
      AdvanceTo(until);
      return;
    }
    if (until <= horizon_) {
      AdvanceTo(until);
      return;
    }
    AdvanceTo(horizon_);
    HandBack();
  }
}

void HeadlessHost::AdvanceTo(Micros at) {
  // An event or deadline already in the past must not turn the clock back.
  now_ = std::max(now_, at);
  PullAudioDue();
}

void HeadlessHost::Present(const Frame& frame, std::span<const ChangedArea>) {
  ++presents_;
  // Keeps the address, not a copy: the frame has to outlive any use of LastFrame.
  last_frame_ = &frame;
  present_times_.push_back(now_);
}

void HeadlessHost::Play(const Tone& tone) {
  tones_.push_back({now_, tone.hz, tone.duration});
  if (!audio_) return;
  // A pull due at this very moment comes first: the device does not wait for the program.
  PullAudioDue();
  audio_->Queue(tone);
}

void HeadlessHost::OpenAudio(const HeadlessAudio& audio) {
  audio_.emplace(kToneSampleRate, audio.buffer_samples);
  audio_options_ = audio;
  audio_pulls_ = 0;
  heard_.clear();
  PullAudioDue();
}

void HeadlessHost::PullAudioDue() {
  if (!audio_) return;
  const std::int64_t buffer = audio_options_.buffer_samples;
  for (;;) {
    // Worked out from the number of pulls, not added up buffer by buffer, so rounding does not
    // accumulate. The first pull falls due exactly at open_at.
    const Micros due =
        audio_options_.open_at + audio_pulls_ * buffer * kMicrosPerSecond / kToneSampleRate;
    if (due > now_) return;
    PullAudioBuffer();
  }
}

void HeadlessHost::PullAudioBuffer() {
  const auto buffer = static_cast<std::size_t>(audio_options_.buffer_samples);
  heard_.resize(heard_.size() + buffer);
  // The pointer is taken after the resize, which may have moved the samples.
  audio_->Pull(heard_.data() + heard_.size() - buffer, buffer);
  ++audio_pulls_;
}

void HeadlessHost::PlayOut() {
  if (!audio_) return;
  while (!audio_->Idle()) PullAudioBuffer();
}

void HeadlessHost::WarpPointer(int, int) {}

void HeadlessHost::ReportProblem(std::string_view line) {
  problems_.emplace_back(line);
  Host::ReportProblem(line);
}

void HeadlessHost::NoteFileOperation(std::string_view operation, std::string_view path) {
  std::error_code ignored;
  // With the error code passed in, a path that cannot be examined is logged as not on disk instead
  // of throwing.
  files_.push_back(
      {std::string(operation), std::string(path), std::filesystem::is_regular_file(path, ignored)});
}

void HeadlessHost::KeepFile(std::string_view path) {
  NoteFileOperation("kept", path);
}

void HeadlessHost::Schedule(InputEvent event, Micros at) {
  // Finds the place behind events of the same time, so events for one moment arrive in the order
  // they were scheduled.
  const auto position = std::upper_bound(timeline_.begin(), timeline_.end(), at,
                                         [](Micros t, const Scheduled& s) { return t < s.at; });
  timeline_.insert(position, Scheduled{at, std::move(event)});
}

void HeadlessHost::HandBack() {
  steps_since_wait_ = 0;
  std::unique_lock lock(mutex_);
  turn_ = Turn::Driver;
  turn_changed_.notify_all();
  // The condition is checked before sleeping, so a turn or shutdown already given is not missed.
  turn_changed_.wait(lock, [this] { return turn_ == Turn::Program || shutting_down_; });
  if (shutting_down_) throw HostShutdown{};
}

bool HeadlessHost::RunUntilIdle(Micros horizon) {
  std::unique_lock lock(mutex_);
  if (ended_) return false;
  horizon_ = std::max(horizon, now_);
  turn_ = Turn::Program;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return turn_ == Turn::Driver; });
  return !ended_;
}

void HeadlessHost::ProgramStarted() {
  std::unique_lock lock(mutex_);
  turn_changed_.wait(lock, [this] { return turn_ == Turn::Program || shutting_down_; });
  if (shutting_down_) throw HostShutdown{};
}

void HeadlessHost::ProgramEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  turn_ = Turn::Driver;
  turn_changed_.notify_all();
}

void HeadlessHost::Shutdown() {
  std::lock_guard lock(mutex_);
  // A running program notices this only when it next hands back.
  shutting_down_ = true;
  turn_changed_.notify_all();
}

// The count of presents, the problems and the heard samples stay, so Presents() can exceed the
// number of present times.
void HeadlessHost::ClearLogs() {
  tones_.clear();
  present_times_.clear();
  files_.clear();
}

}  // namespace bittiler
