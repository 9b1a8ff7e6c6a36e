/*
 * Polls the mouse and the keyboard in a loop until the followed button is up or something cancels
 * the drag, and calls back when the position or Shift has changed. The pointer is shown while
 * waiting and hidden again on both ways out.
 */
#include "core/pointer_drag.h"

#include <cstdint>

#include "core/editor_state.h"
#include "platform/input_pump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timing.h"

namespace bittiler {

DragEnd FollowDrag(MouseButton button, const std::function<void()>& moved) {
  EditorState& e = Editor();
  IdlePoll poll;
  std::uint8_t shift = ShiftStatus() & kShiftKey;
  Mouse::MouseShow();
  for (;;) {
    poll.Next();
    int y = 0, x = 0;
    bool left = false, right = false;
    Mouse::MouseState(y, x, left, right);
    bool escaped = false;
    while (const auto key = TakeKeyPress()) {
      if ((key->key_word >> 8) == kScanEsc) escaped = true;
    }
    const bool held = button == MouseButton::Left ? left : right;
    const bool other = button == MouseButton::Left ? right : left;
    // Tested before the release, so an Esc and a release seen in the same round count as
    // cancelled.
    if (escaped || other || QuitRequested()) {
      Mouse::MouseHide();
      return DragEnd::Cancelled;
    }
    if (!held) {
      Mouse::MouseHide();
      return DragEnd::Released;
    }
    const std::uint8_t shift_now = ShiftStatus() & kShiftKey;
    if (x == e.PointerX && y == e.PointerY && shift_now == shift) continue;
    e.PointerX = x;
    e.PointerY = y;
    shift = shift_now;
    if (moved) {
      Mouse::MouseHide();
      moved();
      Mouse::MouseShow();
    }
  }
}

}  // namespace bittiler
