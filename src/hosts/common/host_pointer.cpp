/*
 * Queues pointer reports as events and drops those that change nothing, judged against the last
 * position and the remembered button states. Button goes through Moved first, so the new position
 * is queued ahead of the press or release.
 */
#include "hosts/common/host_pointer.h"

namespace bittiler {

void HostPointer::Moved(int x, int y) {
  // Without placed_, a first report at (0, 0) would match the initial x_ and y_ and be lost.
  if (placed_ && x == x_ && y == y_) return;
  placed_ = true;
  x_ = x;
  y_ = y;
  InputEvent event;
  event.kind = InputEvent::Kind::PointerMove;
  event.x = x;
  event.y = y;
  queue_.push_back(event);
}

void HostPointer::Button(MouseButton button, bool down, int x, int y, std::uint8_t shift) {
  Moved(x, y);
  if (Down(button) == down) return;  // a release after the focus loss already let it go
  Down(button) = down;
  Push(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, button, shift);
}

void HostPointer::FocusLost() {
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    if (!Down(button)) continue;
    Down(button) = false;
    Push(InputEvent::Kind::ButtonUp, button);
  }
}

void HostPointer::Push(InputEvent::Kind kind, MouseButton button, std::uint8_t shift) {
  InputEvent event;
  event.kind = kind;
  event.button = button;
  event.shift = shift;
  queue_.push_back(event);
}

}  // namespace bittiler
