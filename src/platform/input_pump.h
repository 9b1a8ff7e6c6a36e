// Input from the host into the machine: pointer moves and button changes reach the pointer
// driver, keys the key buffer, a close request its flag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"

namespace bittiler {

enum class PumpMode {
  // Each button change waits until a pointer reading has seen the one before it, and the
  // pointer stays where it was when the change happened, as a program polling without pause
  // would see them; a move made with a button down is read before the next change.
  InOrder,
  // A timed pause reads nothing: everything is taken as it comes, and what is down when the
  // pause ends is all that counts.
  Pause,
};

// Takes in the events waiting at the host without blocking; true if there were any. Runs work
// that has fallen due. Once the program is asked to end from outside (a signal), the first pump
// throws ProgramEnd with status 128 + the signal, wherever the program stands.
bool PumpInput(PumpMode mode = PumpMode::InOrder);
// Pointer events have arrived that no reading has let through yet.
bool InputHeldBack();
// The signal that asked the program to end, 0 if none.
int TerminationSignal();

// The window was asked to close; taking the request clears it.
bool TakeQuitRequest();
bool QuitRequested();
// The oldest file dropped on the window and not yet taken, as a host path.
std::optional<std::string> TakeDroppedFile();
bool FileDropped();
// Button presses so far: a changed count tells a new press from one still held.
std::uint32_t PressCount();
std::uint32_t PressCount(MouseButton button);
// Whether the button is down as the last pointer reading let through, without a reading of its
// own: a look that lets no held-back move or change pass before the program has seen it.
bool ButtonHeld(MouseButton button);
// The shift keys (kShiftKey, kCtrlKey) held when the last press went down.
std::uint8_t PressShiftStatus();
// The last press of the left button: where it went down, and whether it was aimed there: the
// pointer stood where the user had moved it, inside what the program lets it reach, not where
// the driver put it (a confinement that caught it) nor pushed against the confinement's edge
// from beyond it.
struct PressRecord {
  int x = 0;
  int y = 0;
  bool aimed = false;
};
PressRecord LastLeftPress();

}  // namespace bittiler
