/*
 * Feeds the host's events into the machine's state: pointer, keys, dropped files, and quit and
 * termination requests. In PumpMode::InOrder a pointer event is held back while an earlier button
 * change or drag move is still unread, so a quick click or stroke does not collapse into its final
 * state. Held events live in the machine and are offered again, before new ones, on the next
 * PumpInput. The small functions in between let the program read or consume what was taken.
 */
#include "platform/input_pump.h"

#include <exception>
#include <utility>

#include "platform/due_work.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/pointer_driver.h"
#include "platform/run_time_error.h"

namespace bittiler {
namespace {

bool IsPointerEvent(const InputEvent& event) {
  return event.kind == InputEvent::Kind::PointerMove ||
         event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp;
}

bool IsButtonEvent(const InputEvent& event) {
  return event.kind == InputEvent::Kind::ButtonDown || event.kind == InputEvent::Kind::ButtonUp;
}

// Returns a reference into the machine, so the same function reads the button and sets it.
bool& ButtonOf(MouseButton button) {
  PointerDriver& p = TheMachine().pointer;
  return button == MouseButton::Left ? p.left : p.right;
}

// False for a press of a button already down or a release of one already up. The answer depends on
// the current state, so it must be asked before TakeEvent updates the button.
bool ChangesAButton(const InputEvent& event) {
  return IsButtonEvent(event) &&
         (event.kind == InputEvent::Kind::ButtonDown) != ButtonOf(event.button);
}

void TakeEvent(const InputEvent& event) {
  Machine& machine = TheMachine();
  ++machine.activity;
  switch (event.kind) {
    case InputEvent::Kind::PointerMove:
      PointerDriverMoveTo(event.x, event.y);
      // A move counts as part of a stroke only while a button is down.
      if (machine.pointer.left || machine.pointer.right) machine.drag_move_unread = true;
      break;
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: {
      // A repeated press or release must not raise the press counts or mark a change as unread.
      if (!ChangesAButton(event)) break;
      const bool down = event.kind == InputEvent::Kind::ButtonDown;
      machine.button_change_unread = true;
      if (down) {
        machine.shift_status = event.shift;
        machine.pointer.press_shift = event.shift;
        ++machine.pointer.presses;
        ++(event.button == MouseButton::Left ? machine.pointer.left_presses
                                             : machine.pointer.right_presses);
        if (event.button == MouseButton::Left) {
          PointerDriver& p = machine.pointer;
          // Copied at the press, because later moves overwrite the pointer's own position.
          p.left_press_x = p.x;
          p.left_press_y = p.y;
          p.left_press_aimed = p.aimed;
        }
      }
      ButtonOf(event.button) = down;
      break;
    }
    case InputEvent::Kind::Key:
      machine.shift_status = event.shift;
      PushKey({event.key_word, "", event.shift});
      break;
    case InputEvent::Kind::Text:
      // Typed text travels in the same queue as keys, with key word 0.
      PushKey({0, event.text});
      break;
    case InputEvent::Kind::Quit:
      machine.quit_requested = true;
      break;
    case InputEvent::Kind::Terminate:
      // The first signal wins, since it determines the exit status.
      if (machine.termination_signal == 0) machine.termination_signal = event.signal;
      break;
    case InputEvent::Kind::Drop:
      machine.dropped_files.push_back(event.text);
      break;
  }
}

// Both buttons pressed (or let go) with nothing between are one moment, not two changes.
bool JoinsUnreadChange(const InputEvent& event, const InputEvent* last_taken) {
  return last_taken != nullptr && IsButtonEvent(*last_taken) && IsButtonEvent(event) &&
         last_taken->kind == event.kind && last_taken->button != event.button;
}

// In order, a pointer event waits while a button change is unread (both buttons at one moment
// excepted), and a button change waits while a move of the stroke is unread.
bool MustWait(const InputEvent& event, const InputEvent* last_taken) {
  const Machine& machine = TheMachine();
  if (machine.button_change_unread && !JoinsUnreadChange(event, last_taken)) return true;
  // A release waits until the stroke's last move has been read; further moves do not wait for this
  // flag.
  return machine.drag_move_unread && ChangesAButton(event);
}

// Moves held back one after another only need the last of them.
void HoldBack(InputEvent event) {
  // Only neighbours merge: move, press, move, move is kept as move, press, move, so the position
  // at the press survives.
  auto& held = TheMachine().held_pointer_events;
  if (event.kind == InputEvent::Kind::PointerMove && !held.empty() &&
      held.back().kind == InputEvent::Kind::PointerMove) {
    held.back() = std::move(event);
    return;
  }
  held.push_back(std::move(event));
}

}  // namespace

std::optional<std::string> TakeDroppedFile() {
  auto& dropped = TheMachine().dropped_files;
  if (dropped.empty()) return std::nullopt;
  // Files come out in the order they were dropped.
  std::string path = std::move(dropped.front());
  dropped.pop_front();
  return path;
}

bool FileDropped() {
  return !TheMachine().dropped_files.empty();
}

// Consumes the request, and several made before this call count as one; QuitRequested only looks.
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

bool ButtonHeld(MouseButton button) {
  return ButtonOf(button);
}

std::uint8_t PressShiftStatus() {
  return TheMachine().pointer.press_shift;
}

std::uint32_t PressCount(MouseButton button) {
  const PointerDriver& p = TheMachine().pointer;
  return button == MouseButton::Left ? p.left_presses : p.right_presses;
}

PressRecord LastLeftPress() {
  const PointerDriver& p = TheMachine().pointer;
  return {p.left_press_x, p.left_press_y, p.left_press_aimed};
}

int TerminationSignal() {
  return TheMachine().termination_signal;
}

// True while pointer events wait for a later PumpInput, even if the host has nothing new.
bool InputHeldBack() {
  return !TheMachine().held_pointer_events.empty();
}

// Takes held events first, then everything the host has pending. Returns true only if an event was
// taken; one merely held back does not count.
bool PumpInput(PumpMode mode) {
  RunDueWork();
  Machine& machine = TheMachine();
  auto& held = machine.held_pointer_events;
  bool any = false;
  InputEvent last_taken;
  // Starts false on each call, so two buttons join into one moment only when both are taken in the
  // same call.
  bool have_last = false;
  const auto offer = [&](InputEvent event) {
    const bool pointer = IsPointerEvent(event);
    if (pointer && mode == PumpMode::InOrder &&
        MustWait(event, have_last ? &last_taken : nullptr)) {
      HoldBack(std::move(event));
      have_last = false;
      return;
    }
    // Asked before TakeEvent, which makes the button match the event and would turn the answer
    // false.
    const bool change = ChangesAButton(event);
    TakeEvent(event);
    any = true;
    if (pointer) {
      have_last = change;
      if (change) last_taken = std::move(event);
    }
  };
  // Stops at the first event that must wait, so nothing behind it overtakes. The test is the one
  // offer makes, so an event popped here is not held back again and the loop ends.
  while (!held.empty() &&
         (mode == PumpMode::Pause || !MustWait(held.front(), have_last ? &last_taken : nullptr))) {
    InputEvent event = std::move(held.front());
    held.pop_front();
    offer(std::move(event));
  }
  InputEvent event;
  while (TheHost().Poll(event)) {
    if (!IsPointerEvent(event)) {
      TakeEvent(event);  // keys and close requests never wait for the pointer
      any = true;
    } else if (!held.empty()) {
      HoldBack(std::move(event));  // behind what already waits
    } else {
      offer(std::move(event));
    }
  }
  // A pause has taken everything, so nothing stays unread to block the next ordered pump.
  if (mode == PumpMode::Pause) machine.button_change_unread = machine.drag_move_unread = false;
  // Never while another exception unwinds: the next poll ends the program instead.
  if (machine.termination_signal != 0 && !machine.termination_taken &&
      std::uncaught_exceptions() == 0) {
    // Set before the throw, so pumping again during the shutdown does not throw a second time.
    machine.termination_taken = true;
    // The shell's convention for death by signal: SIGTERM, 15, gives status 143.
    throw ProgramEnd{128 + machine.termination_signal};
  }
  return any;
}

}  // namespace bittiler
