/*
 * Turns user actions into timed events and runs the program on its own thread until it has dealt
 * with them. A step schedules its events relative to Now(), which pushes step_end_ out to the
 * latest of them, and then calls Run, which returns when the host hands the turn back or the
 * program has ended. The exit status, failure text and stall flag are written on the program
 * thread before ProgramEnded gives up the turn, so the caller can read them after a step.
 */
#include "hosts/headless/rig.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "formats/png_image.h"
#include "platform/frame.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace bittiler {
namespace {

// Three bytes a pixel, the high one of the lower 24 bits first: 0x112233 becomes 0x11, 0x22, 0x33.
std::vector<std::uint8_t> FrameRgb(const Frame& frame) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame.pixels.size() * 3);
  for (const std::uint32_t pixel : frame.pixels) {
    rgb.insert(rgb.end(),
               {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)});
  }
  return rgb;
}

InputEvent PointerEvent(InputEvent::Kind kind, int x = 0, int y = 0,
                        MouseButton button = MouseButton::Left) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = button;
  return event;
}

}  // namespace

Rig::Rig(Program program, const RigOptions& options)
    : host_(std::make_unique<HeadlessHost>(options.working_directory, options.pointer_driver,
                                           options.state_home)) {
  // Must come before the thread starts, since the device may be opened only while the program is
  // not running.
  if (options.audio) host_->OpenAudio(*options.audio);
  program_thread_ = std::thread([this, program = std::move(program), args = options.arguments] {
    try {
      host_->ProgramStarted();
      exit_status_ = program(args, *host_);
    } catch (const HostShutdown&) {
      // The destructor is by then just waiting to join, so there is no turn to give back.
      return;
    } catch (const NeverWaits& e) {
      failure_ = e.what();
      stalled_ = true;
    } catch (const std::exception& e) {
      failure_ = e.what();
    } catch (...) {
      failure_ = "unknown exception";
    }
    // Comes after the results are stored, because it wakes the driver, which may read them at
    // once.
    host_->ProgramEnded();
  });
  // Takes the program to its first wait for the user, so the first step finds it ready for input.
  Run(host_->VirtualNow());
}

Rig::~Rig() {
  // A program blocked in HandBack is released by the shutdown; joining first would wait for ever.
  host_->Shutdown();
  program_thread_.join();
}

void Rig::Schedule(InputEvent event, Micros delay) {
  // Replaces whatever shift status the event came with, also for events passed to Together.
  event.shift = shift_;
  step_end_ = std::max(step_end_, Now() + delay);
  host_->Schedule(std::move(event), Now() + delay);
}

// A step lasts until its last event: a click's hold passes for the program too, so its release
// has arrived before the next step begins.
void Rig::Run(Micros horizon) {
  host_->RunUntilIdle(std::max(horizon, step_end_));
}

void Rig::Move(int x, int y) {
  Schedule(PointerEvent(InputEvent::Kind::PointerMove, x, y));
  Run(Now());
}

void Rig::Press(MouseButton button) {
  Schedule(PointerEvent(InputEvent::Kind::ButtonDown, 0, 0, button));
  Run(Now());
}

void Rig::Release(MouseButton button) {
  Schedule(PointerEvent(InputEvent::Kind::ButtonUp, 0, 0, button));
  Run(Now());
}

void Rig::Click(int x, int y, MouseButton button) {
  Schedule(PointerEvent(InputEvent::Kind::PointerMove, x, y));
  Schedule(PointerEvent(InputEvent::Kind::ButtonDown, 0, 0, button));
  // Moves step_end_ to 50000 past the press, so Run lets the clock get that far although it is
  // given Now().
  Schedule(PointerEvent(InputEvent::Kind::ButtonUp, 0, 0, button), kClickHold);
  Run(Now());
}

void Rig::ClickSeries(std::span<const TimedClick> clicks) {
  Micros press = 0;
  for (const TimedClick& click : clicks) {
    // Times add up: `after` values of 0 and 30000 press at 0 and 30000. The second press then
    // comes before the first release at 50000, and the host's timeline sorts them so.
    press += click.after;
    Schedule(PointerEvent(InputEvent::Kind::PointerMove, click.x, click.y), press);
    Schedule(PointerEvent(InputEvent::Kind::ButtonDown), press);
    Schedule(PointerEvent(InputEvent::Kind::ButtonUp), press + kClickHold);
  }
  Run(Now());
}

void Rig::ClickBoth(int x, int y) {
  Schedule(PointerEvent(InputEvent::Kind::PointerMove, x, y));
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    Schedule(PointerEvent(InputEvent::Kind::ButtonDown, 0, 0, button));
  }
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    Schedule(PointerEvent(InputEvent::Kind::ButtonUp, 0, 0, button), kClickHold);
  }
  Run(Now());
}

void Rig::Key(std::uint16_t key_word) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key_word = key_word;
  Schedule(event);
  Run(Now());
}

void Rig::Type(std::string_view utf8) {
  // As a keyboard does: the key, then the text it typed.
  Micros delay = 0;
  // The delay grows by character, not by byte: "ab" is typed at 0 and 20000.
  for (std::size_t at = 0; at < utf8.size(); delay += kTypingInterval) {
    // Gathers the UTF-8 continuation bytes, those of the form 10xxxxxx, so a character of several
    // bytes is sent whole.
    std::size_t next = at + 1;
    while (next < utf8.size() && (static_cast<std::uint8_t>(utf8[next]) & 0xC0) == 0x80) ++next;
    const std::string character(utf8.substr(at, next - at));
    // A longer character, or one without a key word, arrives as text alone.
    if (character.size() == 1) {
      if (const auto key = KeyWordForLegend(character[0])) {
        InputEvent event;
        event.kind = InputEvent::Kind::Key;
        event.key_word = *key;
        Schedule(event, delay);
      }
    }
    InputEvent text;
    text.kind = InputEvent::Kind::Text;
    text.text = character;
    Schedule(text, delay);
    at = next;
  }
  Run(Now());
}

void Rig::Wait(Micros duration) {
  // Schedules nothing; the later horizon alone lets the time pass.
  Run(Now() + duration);
}

void Rig::CloseWindow() {
  InputEvent event;
  event.kind = InputEvent::Kind::Quit;
  Schedule(event);
  Run(Now());
}

void Rig::LoseFocus() {
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    // Goes by the presses already delivered, so a button that is up gets no stray release.
    if (host_->ButtonDown(button)) Schedule(PointerEvent(InputEvent::Kind::ButtonUp, 0, 0, button));
  }
  Run(Now());
}

void Rig::DropFile(const std::filesystem::path& path) {
  DropFiles(std::span(&path, 1));
}

void Rig::Together(std::span<const InputEvent> events) {
  // With no delay between them they fall due at the same moment, and the program can poll them one
  // after another in the order given.
  for (const InputEvent& event : events) Schedule(event);
  Run(Now());
}

void Rig::DropFiles(std::span<const std::filesystem::path> paths) {
  for (const std::filesystem::path& path : paths) {
    InputEvent event;
    event.kind = InputEvent::Kind::Drop;
    event.text = path.string();
    Schedule(event);
  }
  Run(Now());
}

void Rig::Terminate(int signal) {
  InputEvent event;
  event.kind = InputEvent::Kind::Terminate;
  event.signal = signal;
  Schedule(event);
  Run(Now());
}

Frame Rig::Compose() const {
  Frame frame;
  // Drawn afresh from the machine's state at the current virtual time, so it does not depend on
  // what the program last presented.
  ComposeFrame(TheMachine(), host_->VirtualNow(), frame);
  return frame;
}

bool Rig::SaveSnapshot(const std::filesystem::path& path, std::string& error) const {
  return WriteRgbPng(path, kScreenWidth, kScreenHeight, FrameRgb(Compose()), error);
}

}  // namespace bittiler
