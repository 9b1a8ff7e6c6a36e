#include "platform/input_pump.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "platform/due_work.h"
#include "platform/machine.h"
#include "platform/pointer_driver.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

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
    case InputEvent::Kind::Terminate:
      if (machine.termination_signal == 0) machine.termination_signal = event.signal;
      break;
  }
}

}  // namespace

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

int TerminationSignal() {
  return TheMachine().termination_signal;
}

bool PumpInput() {
  RunDueWork();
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
  // Never while another exception unwinds: the next poll ends the program instead.
  if (machine.termination_signal != 0 && !machine.termination_taken &&
      std::uncaught_exceptions() == 0) {
    machine.termination_taken = true;
    throw ProgramEnd{128 + machine.termination_signal};
  }
  return any;
}

}  // namespace bittiler
