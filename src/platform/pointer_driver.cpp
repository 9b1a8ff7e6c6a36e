/*
 * Keeps the emulated driver's state in the machine's PointerDriver. Host moves come in through
 * PointerDriverMoveTo and program requests through PointerDriverRequest; both end in Confine when
 * the position or its limits change, so the pointer stays inside the range and the host's pointer
 * is warped back when it strays.
 */
#include "platform/pointer_driver.h"

#include <algorithm>
#include <utility>

#include "platform/machine.h"

namespace bittiler {
namespace {

constexpr std::uint16_t kInstalled = 0xFFFF;
constexpr std::uint16_t kButtonCount = 2;

// With max_x 99 and the host at 150, both x and host_x become 99, the press is no longer aimed and
// the host pointer is warped. host_x is set before the warp, so when the host reports the new
// place it does not count as a move by the user.
void Confine() {
  PointerDriver& p = TheMachine().pointer;
  const int x = std::clamp(p.host_x, p.min_x, p.max_x);
  const int y = std::clamp(p.host_y, p.min_y, p.max_y);
  if (x != p.x || y != p.y) {
    p.x = x;
    p.y = y;
    if (p.show_level >= 0) TheMachine().frame_dirty = true;
  }
  // The real pointer must never stand outside what the program lets it reach.
  if (x != p.host_x || y != p.host_y) {
    p.host_x = x;
    p.host_y = y;
    p.aimed = false;
    TheHost().WarpPointer(x, y);
  }
}

// Ends may come in either order and beyond the screen: 700 and -5 with limit 640 give 0 to 639.
// Low never exceeds high, which std::clamp in Confine requires.
void SetRange(int& low, int& high, int a, int b, int limit) {
  if (a > b) std::swap(a, b);
  low = std::clamp(a, 0, limit - 1);
  high = std::clamp(b, 0, limit - 1);
}

// Buttons and press counts stay as they are, since a reset does not release a button that is held.
void Reset() {
  PointerDriver& p = TheMachine().pointer;
  p.show_level = -1;
  p.min_x = 0;
  p.max_x = kScreenWidth - 1;
  p.min_y = 0;
  p.max_y = kScreenHeight - 1;
  p.text_cursor = false;
  p.host_x = kScreenWidth / 2;
  p.host_y = kScreenHeight / 2;
  p.x = p.host_x;
  p.y = p.host_y;
  p.aimed = false;
  TheHost().WarpPointer(p.x, p.y);
  TheMachine().frame_dirty = true;
}

}  // namespace

void PointerDriverRequest(std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                          std::uint16_t& dx) {
  Machine& machine = TheMachine();
  PointerDriver& p = machine.pointer;
  if (!p.installed) return;
  switch (static_cast<PointerRequest>(ax)) {
    case PointerRequest::Reset:
      Reset();
      ax = kInstalled;
      bx = kButtonCount;
      break;
    case PointerRequest::Show:
      // Shows stop at 0 while hides add up: after two hides from 0 the counter is -2, and two
      // shows are needed.
      if (p.show_level < 0) ++p.show_level;
      machine.frame_dirty = true;
      break;
    case PointerRequest::Hide:
      --p.show_level;
      machine.frame_dirty = true;
      break;
    case PointerRequest::ReadState:
      // This reading has now seen the latest change and move, so the events held back behind them
      // may go on.
      machine.button_change_unread = false;
      machine.drag_move_unread = false;
      bx = static_cast<std::uint16_t>((p.left ? 1 : 0) | (p.right ? 2 : 0));
      cx = static_cast<std::uint16_t>(p.x);
      dx = static_cast<std::uint16_t>(p.y);
      break;
    case PointerRequest::HorizontalRange:
      // The words are signed: 0xFFFF means -1 and is clamped to 0, not to the right edge.
      SetRange(p.min_x, p.max_x, static_cast<std::int16_t>(cx), static_cast<std::int16_t>(dx),
               kScreenWidth);
      Confine();
      break;
    case PointerRequest::VerticalRange:
      SetRange(p.min_y, p.max_y, static_cast<std::int16_t>(cx), static_cast<std::int16_t>(dx),
               kScreenHeight);
      Confine();
      break;
    case PointerRequest::TextCursor:
      p.text_cursor = bx == 0;
      p.screen_mask = cx;
      p.cursor_mask = dx;
      machine.frame_dirty = true;
      break;
    default:
      break;
  }
}

void PointerDriverMoveTo(int x, int y) {
  PointerDriver& p = TheMachine().pointer;
  // A window reports the pointer again where it already stands (with a press, after a warp):
  // only a new place is a move of the user's.
  if (x != p.host_x || y != p.host_y)
    p.aimed = x >= p.min_x && x <= p.max_x && y >= p.min_y && y <= p.max_y;
  p.host_x = x;
  p.host_y = y;
  Confine();
}

bool PointerDriverShown() {
  return TheMachine().pointer.show_level >= 0;
}

}  // namespace bittiler
