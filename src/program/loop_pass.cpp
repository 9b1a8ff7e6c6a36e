/*
 * Decides what a pass of the main loop does by tests in order of precedence, the first that fits
 * giving the answer. The functions keep no state: whatever carries over between passes, such as a
 * press already seen, comes in with the facts.
 */
#include "program/loop_pass.h"

namespace bittiler {

PassEvent ClassifyPass(const PassFacts& facts) {
  if (facts.close_requested) return PassEvent::Close;
  if (facts.file_dropped) return PassEvent::Drop;
  if (facts.buttons == ButtonCode::None) return PassEvent::KeyOnly;
  // While a stroke is held, keys wait for its release: none is taken between two cells.
  return facts.press_seen ? PassEvent::Press : PassEvent::KeyThenPress;
}

Modifier ModifierOf(const ModifierFacts& f) {
  // Ctrl+left is settled here, so with Shift held as well it still never becomes a line.
  if (f.buttons == ButtonCode::Left && f.ctrl) return f.can_pick ? Modifier::Pick : Modifier::None;
  if (f.buttons == ButtonCode::Left && f.shift && f.on_swatch) return Modifier::Swatch;
  if (!f.shift || !f.pen_chosen || !f.pen_paints) return Modifier::None;
  if (f.buttons != ButtonCode::Left && f.buttons != ButtonCode::Right) return Modifier::None;
  return Modifier::Line;
}

PressAction ClassifyPress(const PressFacts& facts) {
  if (facts.buttons == ButtonCode::None) return PressAction::Nothing;
  if (facts.taken_press) return PressAction::WaitForRelease;
  // Only the first pass counts: Shift pressed during a stroke does not turn it into a line.
  if (facts.new_press && facts.modifier != Modifier::None) return PressAction::ModifierClick;
  // The right button and both buttons are decided before the place, so neither runs a menu box's
  // command.
  switch (facts.buttons) {
    case ButtonCode::Right:
      return facts.pen_chosen ? PressAction::Erase : PressAction::ToolPress;
    case ButtonCode::Both:
      return PressAction::BothButtons;
    case ButtonCode::None:
    case ButtonCode::Left:
      break;
  }
  switch (facts.place) {
    case PointerPlace::PaletteColumn:
      return PressAction::PickColour;
    case PointerPlace::MenuBox:
      // A command runs once per press, however long the press is held.
      return facts.box_ran_for_press ? PressAction::WaitOnBox : PressAction::RunBoxCommand;
    case PointerPlace::MenuColumn:
      return PressAction::Nothing;
    case PointerPlace::Elsewhere:
      break;
  }
  return facts.pen_chosen ? PressAction::Paint : PressAction::ToolPress;
}

}  // namespace bittiler
