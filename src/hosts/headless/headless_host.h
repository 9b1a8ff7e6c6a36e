// The headless host: no window. A virtual clock that waits advance at once, input from a timeline
// of scheduled events, logs of tones, frames and file operations, and on request a sound card that
// pulls the tone stream as the virtual clock passes, to hear what a real device would. The program
// runs on its own thread; whenever it waits for the user with nothing scheduled, control passes
// back to whoever drives it (the test rig or the script runner) until more input or time is given.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/tone_stream.h"

namespace bittiler {

struct ToneRecord {
  Micros at = 0;  // when the platform handed it over
  int hz = 0;
  Micros duration = 0;
};

struct FileRecord {
  std::string operation;  // as NoteFileOperation names it, or "kept" for KeepFile
  std::string path;
  bool on_disk = false;  // whether the path named a file at that moment
};

// A device that opens at `open_at` and from then on pulls a buffer whenever the virtual clock
// reaches the time that buffer would be due, as a sound card would in real time.
struct HeadlessAudio {
  Micros open_at = 0;
  int buffer_samples = kToneBufferSamples;
};

// Thrown inside the program thread when the driver shuts the host down; it unwinds the program.
struct HostShutdown {};

// Thrown inside the program thread when it runs on without ever waiting for the user: a test
// fails with this message instead of hanging.
struct NeverWaits : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Polls and pauses a program may make between two waits for the user.
inline constexpr long kDefaultStepBudget = 2'000'000;

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::filesystem::path working_directory, bool pointer_driver,
               std::optional<std::filesystem::path> state_home = std::nullopt);

  Micros Now() override;
  std::int32_t ClockHundredths() override;
  bool Poll(InputEvent& event) override;
  void Wait(Micros until, WaitKind kind) override;
  void Present(const Frame& frame, std::span<const ChangedArea> changed) override;
  void Play(const Tone& tone) override;
  void WarpPointer(int x, int y) override;
  std::filesystem::path WorkingDirectory() override { return working_directory_; }
  bool PointerDriverInstalled() override { return pointer_driver_; }
  std::optional<std::filesystem::path> StateHome() override { return state_home_; }
  void NoteFileOperation(std::string_view operation, std::string_view path) override;
  void KeepFile(std::string_view path) override;
  void SetTitle(std::string_view title) override { title_ = title; }
  // Kept for the tests as well as written to stderr.
  void ReportProblem(std::string_view line) override;

  // Driver side. Only while the program is idle or before it starts.
  void Schedule(InputEvent event, Micros at);
  // Lets the program run until it waits for the user with nothing scheduled and the clock at
  // `horizon` or later; returns false if the program has ended.
  bool RunUntilIdle(Micros horizon);
  void ProgramStarted();
  void ProgramEnded();
  void Shutdown();
  bool Ended() const { return ended_; }
  // Down as the delivered events left it.
  bool ButtonDown(MouseButton button) const {
    return buttons_down_[button == MouseButton::Left ? 0 : 1];
  }
  Micros VirtualNow() const { return now_; }
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  const std::string& Title() const { return title_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  const std::vector<FileRecord>& Files() const { return files_; }
  int Presents() const { return presents_; }
  // The frame of the last present, none before the first.
  const Frame* LastFrame() const { return last_frame_; }
  // When each frame was presented, by the virtual clock.
  const std::vector<Micros>& PresentTimes() const { return present_times_; }
  void ClearLogs();
  void SetStepBudget(long budget) { step_budget_ = budget; }
  // Only while the program is idle or before it starts: tones handed over before are not heard.
  void OpenAudio(const HeadlessAudio& audio);
  // Everything the device pulled, from its opening on.
  const std::vector<std::int16_t>& Heard() const { return heard_; }
  // The device pulls on until nothing is left to play, as it would after the program ended.
  void PlayOut();

 private:
  struct Scheduled {
    Micros at;
    InputEvent event;
  };
  enum class Turn { Driver, Program };

  void HandBack();  // program side: pass control to the driver and wait for it to return
  void CountStep();
  void AdvanceTo(Micros at);
  void PullAudioDue();
  void PullAudioBuffer();

  std::filesystem::path working_directory_;
  bool pointer_driver_;
  std::optional<std::filesystem::path> state_home_;
  Micros now_ = 0;
  Micros horizon_ = 0;
  std::deque<Scheduled> timeline_;
  std::vector<ToneRecord> tones_;
  std::string title_ = "bittiler";
  std::vector<std::string> problems_;
  std::vector<FileRecord> files_;
  int presents_ = 0;
  const Frame* last_frame_ = nullptr;
  bool buttons_down_[2] = {false, false};  // as the delivered events left them
  long step_budget_ = kDefaultStepBudget;
  long steps_since_wait_ = 0;
  std::vector<Micros> present_times_;
  std::optional<ToneStream> audio_;
  HeadlessAudio audio_options_;
  std::int64_t audio_pulls_ = 0;
  std::vector<std::int16_t> heard_;

  std::mutex mutex_;
  std::condition_variable turn_changed_;
  Turn turn_ = Turn::Driver;
  bool ended_ = false;
  bool shutting_down_ = false;
};

}  // namespace bittiler
