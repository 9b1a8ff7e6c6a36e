/*
 * Offers the pointer driver as plain calls, each packed into a register set that MouseCall hands
 * to PointerDriverRequest. The module keeps two flags of its own: whether a driver has answered,
 * and whether the pointer is shown. Operations that need the driver throw DeviceUnavailable
 * without one.
 */
#include "platform/mouse.h"

#include "platform/display.h"
#include "platform/input_pump.h"
#include "platform/machine.h"
#include "platform/pointer_driver.h"
#include "platform/run_time_error.h"
#include "platform/timing.h"

namespace bittiler::Mouse {
namespace {

struct ModuleState {
  bool pointer_visible = false;
  bool driver_found = false;
};

ModuleState g_state;

void Request(PointerRequest function, std::uint16_t buttons = 0, std::uint16_t horizontal = 0,
             std::uint16_t vertical = 0) {
  Registers registers{static_cast<std::uint16_t>(function), buttons, horizontal, vertical};
  MouseCall(registers);
}

void RequirePresent() {
  if (!MousePresent()) throw RunTimeError(ErrorCode::DeviceUnavailable);
}

}  // namespace

void ResetModule() {
  g_state = ModuleState{};
}

bool PointerVisible() {
  return g_state.pointer_visible;
}

bool InTextMode() {
  return TheMachine().pointer.text_cursor;
}

void LastPosition(int& y, int& x) {
  const PointerDriver& pointer = TheMachine().pointer;
  y = pointer.y;
  x = pointer.x;
}

void MouseCall(Registers& r) {
  PointerDriverRequest(r.function, r.buttons, r.horizontal, r.vertical);
}

// The probe is request 0, the driver's reset, so the first successful call also centres the
// pointer, hides it and lifts the confinement. Later calls answer from the flag and disturb
// nothing; a failed probe is tried again.
bool MousePresent() {
  if (g_state.driver_found) return true;
  Registers registers{0, 0, 0, 0};
  MouseCall(registers);
  g_state.driver_found = registers.function != 0;
  return g_state.driver_found;
}

void MouseReset() {
  RequirePresent();
  Request(PointerRequest::Reset);
}

void MouseShow() {
  RequirePresent();
  if (g_state.pointer_visible) return;
  Request(PointerRequest::Show);
  g_state.pointer_visible = true;
}

void MouseHide() {
  RequirePresent();
  // The driver counts every hide, so a second one would need a second show to undo. The flag lets
  // only one through.
  if (!g_state.pointer_visible) return;
  Request(PointerRequest::Hide);
  g_state.pointer_visible = false;
}

void MouseState(int& y, int& x, bool& left, bool& right) {
  RequirePresent();
  // Waiting events must reach the driver before it is read. The read (request 3) then clears the
  // marks that hold back later pointer events.
  PumpInput();
  Registers registers{3, 0, 0, 0};
  MouseCall(registers);
  y = registers.vertical;
  x = registers.horizontal;
  left = (registers.buttons & 1) != 0;
  right = (registers.buttons & 2) != 0;
}

void MouseConfine(int top, int left, int bottom, int right) {
  RequirePresent();
  // Each request confines the pointer on its own axis at once. Negative bounds survive the casts,
  // as the driver reads the words back as signed.
  Request(PointerRequest::HorizontalRange, 0, static_cast<std::uint16_t>(left),
          static_cast<std::uint16_t>(right));
  Request(PointerRequest::VerticalRange, 0, static_cast<std::uint16_t>(top),
          static_cast<std::uint16_t>(bottom));
}

void MouseTextMode(bool on) {
  // Hiding first keeps pointer_visible in step with the driver, whose counter the reset below sets
  // to hidden.
  MouseHide();
  if (on) {
    ClearScreen();
    Request(PointerRequest::TextCursor, 0, 0x70FF, 0x0500);
  } else {
    MouseReset();
  }
}

}  // namespace bittiler::Mouse
