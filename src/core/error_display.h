// A run-time error abandons the command that raised it, never the program: its message stands
// on the main screen until the user clicks or presses a key.
#pragma once

#include <cstdint>
#include <span>

#include "platform/run_time_error.h"

namespace bittiler {

void ShowRunTimeError(const RunTimeError& error);
// Errors of one action on many files (files dropped together): one message for them all, the
// first's with how many more on the screen, each in full on the terminal.
void ShowRunTimeErrors(std::span<const RunTimeError> errors);
// The user's acknowledgement of a message: a key, or a new press, released again so that it
// reaches nothing below. The key word of the key, 0 for a press.
std::uint16_t WaitForAcknowledgement();

// Runs a command; a run-time error inside it is shown and the command counts as cancelled, as
// it does when closing the window interrupts it.
template <typename Command>
void RunGuarded(Command&& command) {
  try {
    command();
  } catch (const RunTimeError& error) {
    ShowRunTimeError(error);
  } catch (const InputInterrupted&) {
  }
}

}  // namespace bittiler
