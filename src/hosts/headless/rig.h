// Drives the real program on the headless host, as a user would: moves the pointer, presses
// buttons, types, lets time pass, and after each step looks at what the machine shows. Each
// input step returns once the program waits for the user again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/headless/headless_host.h"

namespace bittiler {

// How long a scripted click holds its button: a quick human click.
inline constexpr Micros kClickHold = 50'000;
// Between two typed characters: a fast typist, never a whole line inside one poll.
inline constexpr Micros kTypingInterval = 20'000;

struct RigOptions {
  std::vector<std::string> arguments;
  std::filesystem::path working_directory = std::filesystem::current_path();
  bool pointer_driver = true;
  // Where the program keeps state between runs (the recovery copy); none: it keeps none.
  std::optional<std::filesystem::path> state_home = std::nullopt;
  // A device that hears the tones from the start.
  std::optional<HeadlessAudio> audio = std::nullopt;
};

// One click of a series: its press comes `after` the press of the click before it.
struct TimedClick {
  Micros after;
  int x;
  int y;
};

class Rig {
 public:
  using Program = std::function<int(const std::vector<std::string>&, Host&)>;

  Rig(Program program, const RigOptions& options);
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  void Move(int x, int y);
  void Press(MouseButton button = MouseButton::Left);
  void Release(MouseButton button = MouseButton::Left);
  void Click(int x, int y, MouseButton button = MouseButton::Left);
  void ClickBoth(int x, int y);
  // Clicks in one step, as a hurried hand makes them: a later one may come while the program
  // still pauses after an earlier one (a timed pause lets no step begin).
  void ClickSeries(std::span<const TimedClick> clicks);
  void Key(std::uint16_t key_word);
  void Type(std::string_view utf8);
  void Wait(Micros duration);
  void CloseWindow();
  // The window lost the focus: the buttons held are let go, as the window hosts do, since their
  // release will go to another window.
  void LoseFocus();
  // A file dragged from elsewhere and dropped on the window.
  void DropFile(const std::filesystem::path& path);
  // Several files dragged together and dropped at once.
  void DropFiles(std::span<const std::filesystem::path> paths);
  // Events that reach the program at once, in one batch, as a window hands over what came
  // while the program was busy (a drop and a key typed right after it).
  void Together(std::span<const InputEvent> events);
  // The process was asked to end from outside, as by kill -TERM.
  void Terminate(int signal);
  // The shift keys (kShiftKey, kCtrlKey) held from now on, for every key and press; 0 lets go.
  void Hold(std::uint8_t shift) { shift_ = shift; }
  std::uint8_t Held() const { return shift_; }

  bool Ended() const { return host_->Ended(); }
  // The program's exit status; -1 while it runs or if it failed with an exception.
  int ExitStatus() const { return exit_status_; }
  const std::string& Failure() const { return failure_; }
  // The program ran past its step budget without waiting for the user (see Failure()).
  bool Stalled() const { return stalled_; }
  Micros Now() const { return host_->VirtualNow(); }
  HeadlessHost& host() { return *host_; }
  Frame Compose() const;
  bool SaveSnapshot(const std::filesystem::path& path, std::string& error) const;

 private:
  void Schedule(InputEvent event, Micros delay = 0);
  void Run(Micros horizon);

  std::unique_ptr<HeadlessHost> host_;
  Micros step_end_ = 0;  // the last event the current step scheduled
  std::uint8_t shift_ = 0;
  std::thread program_thread_;
  int exit_status_ = -1;
  std::string failure_;
  bool stalled_ = false;
};

}  // namespace bittiler
