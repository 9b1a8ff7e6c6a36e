#include "platform/timing.h"

#include <algorithm>
#include <cstdint>

#include "platform/frame.h"
#include "platform/machine.h"
#include "platform/pointer_driver.h"

namespace bittiler {
namespace {

// PCG32: small, fast and ours, so the mascot's flights do not depend on a C library.
std::uint32_t NextRandom() {
  Machine& m = TheMachine();
  const std::uint64_t old = m.random_state;
  m.random_state = old * 6364136223846793005ULL + m.random_increment;
  const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

void PresentIfChanged() {
  Machine& machine = TheMachine();
  if (!machine.frame_dirty) return;
  static Frame frame;
  ComposeFrame(machine, TheHost().Now(), frame);
  machine.frame_dirty = false;
  TheHost().Present(frame);
}

void TakeEvent(const InputEvent& event) {
  Machine& machine = TheMachine();
  ++machine.activity;
  switch (event.kind) {
    case InputEvent::Kind::PointerMove:
      PointerDriverMoveTo(event.x, event.y);
      break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: {
      const bool down = event.kind == InputEvent::Kind::ButtonDown;
      bool& button =
          event.button == MouseButton::Left ? machine.pointer.left : machine.pointer.right;
      if (down != button)
        machine.unread_button_change[event.button == MouseButton::Left ? 0 : 1] = true;
      if (down && !button) {
        ++machine.pointer.presses;
        ++(event.button == MouseButton::Left ? machine.pointer.left_presses
                                             : machine.pointer.right_presses);
      }
      button = down;
      break;
    }
    case InputEvent::Kind::Key:
      machine.keyboard.push_back({event.key_word, ""});
      break;
    case InputEvent::Kind::Text:
      machine.keyboard.push_back({0, event.text});
      break;
    case InputEvent::Kind::Quit:
      machine.quit_requested = true;
      break;
  }
}

void Block(Micros until, WaitKind kind) {
  PresentIfChanged();
  Machine& machine = TheMachine();
  Micros wake = until;
  const Micros blink = NextBlinkChange(machine, TheHost().Now());
  if (blink < wake) {
    wake = blink;
    machine.frame_dirty = true;
  }
  TheHost().Wait(wake, kind);
  ++machine.activity;
  PumpInput();
}

}  // namespace

Micros Now() {
  return TheHost().Now();
}

double Clock() {
  return TheHost().ClockHundredths() / 100.0;
}

double Random() {
  return NextRandom() / 4294967296.0;
}

void SeedRandom(int seed) {
  Machine& m = TheMachine();
  m.random_state = 0;
  m.random_increment = (static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)) << 1u) | 1u;
  NextRandom();
  m.random_state += 0x853C49E6748FEA9BULL + static_cast<std::uint64_t>(seed);
  NextRandom();
}

bool TakeQuitRequest() {
  const bool requested = TheMachine().quit_requested;
  TheMachine().quit_requested = false;
  return requested;
}

bool QuitRequested() {
  return TheMachine().quit_requested;
}

std::uint32_t PressCount() {
  return TheMachine().pointer.presses;
}

std::uint32_t PressCount(MouseButton button) {
  const PointerDriver& p = TheMachine().pointer;
  return button == MouseButton::Left ? p.left_presses : p.right_presses;
}

bool PumpInput() {
  Machine& machine = TheMachine();
  auto& held = machine.held_button_events;
  auto must_wait = [&machine, &held](const InputEvent& e, std::size_t before) {
    if (e.kind != InputEvent::Kind::ButtonDown && e.kind != InputEvent::Kind::ButtonUp)
      return false;
    if (machine.unread_button_change[e.button == MouseButton::Left ? 0 : 1]) return true;
    for (std::size_t i = 0; i < before; ++i) {
      if (held[i].button == e.button) return true;  // keep each button's changes in order
    }
    return false;
  };
  bool any = false;
  for (std::size_t i = 0; i < held.size();) {
    if (must_wait(held[i], i)) {
      ++i;
      continue;
    }
    const InputEvent event = held[i];
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    TakeEvent(event);
    any = true;
  }
  InputEvent event;
  while (TheHost().Poll(event)) {
    if (must_wait(event, held.size())) {
      held.push_back(std::move(event));
      continue;
    }
    TakeEvent(event);
    any = true;
  }
  return any;
}

void PauseUntil(Micros until) {
  for (;;) {
    PumpInput();
    if (Now() >= until) return;
    Block(until, WaitKind::Pause);
  }
}

void Pause(Micros duration) {
  PauseUntil(Now() + duration);
}

void WaitForInput(Micros until) {
  if (PumpInput()) return;
  if (Now() >= until) return;
  Block(until, WaitKind::Input);
}

void IdlePoll::Next() {
  Machine& machine = TheMachine();
  if (!PumpInput() && !first_ && machine.activity == seen_) {
    Block(machine.poll_deadline, WaitKind::Input);
  }
  first_ = false;
  seen_ = machine.activity;
}

PollDeadline::PollDeadline(Micros until) : previous_(TheMachine().poll_deadline) {
  TheMachine().poll_deadline = std::min(until, previous_);
}

PollDeadline::~PollDeadline() {
  TheMachine().poll_deadline = previous_;
}

}  // namespace bittiler
