// What a window system reports of the pointer, as machine events in the order it happened: a
// button change comes with the position it happened at, and a window that loses the focus lets
// go of the buttons it held, since their release will go to another window.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/host.h"

namespace bittiler {

class HostPointer {
 public:
  explicit HostPointer(std::deque<InputEvent>& queue) : queue_(queue) {}

  // Positions in screen pixels.
  void Moved(int x, int y);
  // `shift`: the shift status held (kShiftKey, kCtrlKey), carried by a press.
  void Button(MouseButton button, bool down, int x, int y, std::uint8_t shift = 0);
  void FocusLost();

 private:
  bool& Down(MouseButton button) { return down_[button == MouseButton::Left ? 0 : 1]; }
  void Push(InputEvent::Kind kind, MouseButton button, std::uint8_t shift = 0);

  std::deque<InputEvent>& queue_;
  bool down_[2] = {false, false};
  bool placed_ = false;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace bittiler
