/*
 * Pauses, input waits and idle polls all sleep in one blocking step, which shows a changed screen,
 * waits in the host and then pumps input. That step also raises the machine's activity count, by
 * which an idle poll tells whether anything has happened since its last pass.
 */
#include "platform/timing.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/due_work.h"
#include "platform/frame.h"
#include "platform/input_pump.h"
#include "platform/machine.h"

namespace bittiler {
namespace {

void Block(Micros until, WaitKind kind) {
  PresentIfChanged();
  Machine& machine = TheMachine();
  Micros wake = std::min(until, WorkDeadline());
  const Micros blink = NextBlinkChange(machine, TheHost().Now());
  // A blink that comes first shortens the sleep and marks the frame dirty, so the next present
  // composes it.
  if (blink < wake) {
    wake = blink;
    machine.frame_dirty = true;
  }
  TheHost().Wait(wake, kind);
  ++machine.activity;
  PumpInput(kind == WaitKind::Pause ? PumpMode::Pause : PumpMode::InOrder);
}

}  // namespace

void PresentIfChanged() {
  Machine& machine = TheMachine();
  if (!machine.frame_dirty) return;
  static FrameComposer composer;
  const std::span<const ChangedArea> changed = composer.Update(machine, TheHost().Now());
  machine.frame_dirty = false;
  TheHost().Present(composer.frame(), changed);
}

Micros Now() {
  return TheHost().Now();
}

double Clock() {
  return TheHost().ClockHundredths() / 100.0;
}

void PauseUntil(Micros until) {
  for (;;) {
    PumpInput(PumpMode::Pause);
    if (Now() >= until) return;
    // Block may return early, for due work or a blink, so the clock is read again.
    Block(until, WaitKind::Pause);
  }
}

void Pause(Micros duration) {
  PauseUntil(Now() + duration);
}

void WaitForInput(Micros until) {
  // A close request not yet answered, or pointer events held back, are input still waiting.
  if (PumpInput() || QuitRequested() || InputHeldBack()) return;
  if (Now() >= until) return;
  Block(until, WaitKind::Input);
}

void IdlePoll::Next() {
  Machine& machine = TheMachine();
  if (!PumpInput() && !first_ && machine.activity == seen_) {
    Block(machine.poll_deadline, WaitKind::Input);
  }
  first_ = false;
  // Taken after Block, or its own increment would make the next pass skip its wait.
  seen_ = machine.activity;
}

PollDeadline::PollDeadline(Micros until) : previous_(TheMachine().poll_deadline) {
  // A nested deadline can only shorten the wait: 800 inside 500 stays 500.
  TheMachine().poll_deadline = std::min(until, previous_);
}

PollDeadline::~PollDeadline() {
  TheMachine().poll_deadline = previous_;
}

}  // namespace bittiler
